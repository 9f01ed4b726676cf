#include "Linux/drivers/deviceDrivers/JedecReader.h"
#include "helpers/TestRegistry.h"

#include "helpers/JedecFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray page(char first, char last)
{
    QByteArray bytes(16, '\0');
    bytes[0] = first;
    bytes[15] = last;
    return bytes;
}
}

class tst_JedecReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void deviceSizes_data();
    void deviceSizes();
    void unknownDevice_data();
    void unknownDevice();
    void fileErrors_data();
    void fileErrors();
    void pathErrors();
    void rowBitsMostSignificantFirst();
    void shortRowStillCounts();
    void fieldsBesidesFuses();
    void readingEndsAtEtx();
    void rereadStartsAfresh();

private:
    QString write(const QByteArray& content);
    ErrorCodeString read(const QByteArray& content);

    std::unique_ptr<QTemporaryDir> dir;
    JedecReader reader;
};

void tst_JedecReader::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

QString tst_JedecReader::write(const QByteArray& content)
{
    const QString path = dir->filePath("design.jed");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

ErrorCodeString tst_JedecReader::read(const QByteArray& content)
{
    return reader.readJedec(write(content));
}

void tst_JedecReader::deviceSizes_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("pages");
    QTest::newRow("256") << QByteArray("LCMXO2-256ZE-1TG100C") << int(MachXO2_256) << 575;
    QTest::newRow("640") << QByteArray("LCMXO2-640HC-4TG100C") << int(MachXO2_640) << 1152;
    QTest::newRow("640U") << QByteArray("LCMXO2-640UHC-4TG144C") << int(MachXO2_640U) << 2175;
    QTest::newRow("1200") << QByteArray("LCMXO2-1200ZE-1TG144I") << int(MachXO2_1200) << 2175;
    QTest::newRow("1200U") << QByteArray("LCMXO2-1200UHC-4FTG256C") << int(MachXO2_1200U) << 3200;
    QTest::newRow("2000") << QByteArray("LCMXO2-2000HC-4TG144C") << int(MachXO2_2000) << 3200;
    QTest::newRow("2000U") << QByteArray("LCMXO2-2000UHE-5FG484C") << int(MachXO2_2000U) << 5760;
    QTest::newRow("4000") << QByteArray("LCMXO2-4000HC-4MG132C") << int(MachXO2_4000) << 5760;
    QTest::newRow("7000") << QByteArray("LCMXO2-7000HE-4TG144C") << int(MachXO2_7000) << 9216;
}

void tst_JedecReader::deviceSizes()
{
    QFETCH(QByteArray, part);
    QFETCH(int, device);
    QFETCH(int, pages);
    JedecFile jed(part, pages);
    jed.cfg.first() = page('\x11', '\x12');
    jed.cfg.last() = page('\x21', '\x22');
    jed.ufm = {page('\x31', '\x32'), page('\x41', '\x42')};
    QCOMPARE(read(jed.text()), ErrorCodeString());

    const XO2_JEDEC_Orvane& result = reader.getJedec();
    QCOMPARE(int(result.devId), device);
    QCOMPARE(result.cfgData.size(), pages * 16);
    QCOMPARE(result.cfgData.left(16), jed.cfg.first());
    QCOMPARE(result.cfgData.right(16), jed.cfg.last());
    QCOMPARE(result.ufmData, jed.ufm[0] + jed.ufm[1]);
}

void tst_JedecReader::unknownDevice_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QString>("message");
    QTest::newRow("variant the table lacks")
        << QByteArray("LCMXO2-4000UHC-4FG484C") << "Unknown JEDEC device: LCMXO2-4000UHC-4FG484C";
    QTest::newRow("size sharing a prefix")
        << QByteArray("LCMXO2-12000HC") << "Unknown JEDEC device: LCMXO2-12000HC";
    QTest::newRow("other family") << QByteArray("LCMXO3LF-4300C-5BG256C") << "Unknown JEDEC device: LCMXO3LF-4300C-5BG256C";
    QTest::newRow("empty name") << QByteArray(" ") << "Unknown JEDEC device: ";
    QTest::newRow("no device line") << QByteArray() << "JEDEC file names no device before its fuse rows";
}

void tst_JedecReader::unknownDevice()
{
    QFETCH(QByteArray, part);
    QFETCH(QString, message);
    QCOMPARE(read(JedecFile(part, 4).text()), ErrorCodeString(ERR_BAD_DATA, message));
}

void tst_JedecReader::fileErrors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QByteArray badRow = JedecFile("LCMXO2-256ZE", 575).text();
    badRow.replace(badRow.indexOf("L000000\r\n") + 9 + 2 * 130 + 5, 1, "2");
    QTest::newRow("empty") << QByteArray() << 102 << "JEDEC file is too small";
    QTest::newRow("no STX") << QByteArray("NOTE DEVICE NAME:\tLCMXO2-256ZE*\r\n\x03") << 103 << "Expected STX as first char";
    QTest::newRow("STX not first") << QByteArray(" \x02*\r\n") << 103 << "Expected STX as first char";
    QTest::newRow("not a bit in a fuse row") << badRow << 4 << "Invalid JEDEC fuse row 3";
}

void tst_JedecReader::fileErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QString, message);
    QCOMPARE(read(content), ErrorCodeString(code, message));
}

void tst_JedecReader::pathErrors()
{
    QCOMPARE(reader.readJedec(dir->filePath("missing.jed")),
             ErrorCodeString(ERR_BAD_DATA, "JEDEC file does not exist"));
    // A folder exists and has a size, but cannot be read as a file.
    QVERIFY(QDir(dir->path()).mkdir("folder.jed"));
    QCOMPARE(reader.readJedec(dir->filePath("folder.jed")),
             ErrorCodeString(ERR_FILE_OPEN, "Failed to open JEDEC file"));
}

void tst_JedecReader::rowBitsMostSignificantFirst()
{
    // Handwritten row: 0x80, 0x01, 0xA5, then zeros up to the last byte 0xFF.
    const QByteArray row = "10000000" "00000001" "10100101" + QByteArray(12 * 8, '0') + "11111111";
    QByteArray content = "\x02\r\nNOTE DEVICE NAME:  LCMXO2-256ZE-1SG32C*\r\nL000000\r\n" + row + "*\r\n\x03";
    QCOMPARE(read(content), ErrorCodeString());
    QCOMPARE(reader.getJedec().cfgData, QByteArray("\x80\x01\xA5", 3) + QByteArray(12, '\0') + "\xFF");
}

void tst_JedecReader::shortRowStillCounts()
{
    JedecFile jed("LCMXO2-256ZE", 575);
    jed.cfg[0] = page('\x01', '\x02');
    jed.ufm = {page('\x03', '\x04')};
    QByteArray content = jed.text();
    const int secondRow = content.indexOf("L000000\r\n") + 9 + 130;
    content.replace(secondRow, 128, "0101");
    QCOMPARE(read(content), ErrorCodeString());
    QCOMPARE(reader.getJedec().cfgData.size(), 574 * 16);
    QCOMPARE(reader.getJedec().cfgData.left(16), jed.cfg[0]);
    QCOMPARE(reader.getJedec().ufmData, jed.ufm[0]);
}

void tst_JedecReader::fieldsBesidesFuses()
{
    QCOMPARE(read(JedecFile("LCMXO2-256ZE", 575).text()), ErrorCodeString());
    const XO2_JEDEC_Orvane& result = reader.getJedec();
    QCOMPARE(result.featureRow, (std::array<quint8, 8>{0, 0, 0, 0, 0, 0, 0, 0x81}));
    QCOMPARE(result.featureBits, (std::array<quint8, 2>{0x04, 0x20}));
    QCOMPARE(result.userCode, quint8(0xA5));
    QCOMPARE(result.securityFuses, quint8(0));
    QVERIFY(result.ufmData.isEmpty());
}

void tst_JedecReader::readingEndsAtEtx()
{
    JedecFile jed("LCMXO2-256ZE", 575);
    const QByteArray content = jed.text() + "\r\n" + JedecFile::row(page('\x7F', '\x7F')) + "\r\n";
    QCOMPARE(read(content), ErrorCodeString());
    QCOMPARE(reader.getJedec().cfgData.size(), 575 * 16);
    QVERIFY(reader.getJedec().ufmData.isEmpty());
}

void tst_JedecReader::rereadStartsAfresh()
{
    JedecFile big("LCMXO2-640UHC", 2175);
    big.ufm = {page('\x01', '\x01')};
    QCOMPARE(read(big.text()), ErrorCodeString());
    QCOMPARE(read(JedecFile("LCMXO2-256ZE", 575).text()), ErrorCodeString());
    QCOMPARE(reader.getJedec().devId, MachXO2_256);
    QCOMPARE(reader.getJedec().cfgData.size(), 575 * 16);
    QVERIFY(reader.getJedec().ufmData.isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_JedecReader)
#include "tst_JedecReader.moc"
