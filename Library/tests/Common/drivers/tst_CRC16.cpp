#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/CRC16.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

class tst_CRC16 : public QObject
{
    Q_OBJECT

private slots:
    void known_data();
    void known();
    void continuesFromSeed();
    void againstIndependentOracle();
};

void tst_CRC16::known_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint16>("crc");
    QTest::newRow("check string") << QByteArray("123456789") << quint16(0x29B1);
    QTest::newRow("empty keeps seed") << QByteArray() << quint16(0xFFFF);
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << quint16(0xE1F0);
}

void tst_CRC16::known()
{
    QFETCH(QByteArray, data);
    QFETCH(quint16, crc);
    QCOMPARE(CRC16(data.constData(), quint32(data.size())), crc);
}

void tst_CRC16::continuesFromSeed()
{
    const QByteArray data("123456789");
    const quint16 first = CRC16(data.constData(), 4, 0xFFFF);
    QCOMPARE(CRC16(data.constData() + 4, 5, first), quint16(0x29B1));
}

// Random blocks checked against Python's crcmod, when it is installed.
void tst_CRC16::againstIndependentOracle()
{
    const QString python = debianPython();
    if (python.isEmpty())
        QSKIP("python3 not installed");
    QRandomGenerator random(1234);
    QStringList lines;
    QVector<quint16> ours;
    for (int i = 0; i < 50; ++i) {
        QByteArray block(int(random.bounded(1, 600)), Qt::Uninitialized);
        for (char& c : block)
            c = char(random.bounded(256));
        lines << QString::fromLatin1(block.toHex());
        ours << CRC16(block.constData(), quint32(block.size()));
    }
    QProcess process;
    process.start(python, {"-c",
                           "import sys, crcmod.predefined\n"
                           "f = crcmod.predefined.mkCrcFun('crc-ccitt-false')\n"
                           "for line in sys.stdin:\n"
                           "    print(f(bytes.fromhex(line.strip())))\n"});
    QVERIFY(process.waitForStarted());
    process.write(lines.join('\n').toLatin1() + '\n');
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    if (process.exitCode() != 0)
        QSKIP("python3-crcmod not installed");
    const QStringList theirs = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(theirs.size(), ours.size());
    for (int i = 0; i < ours.size(); ++i)
        QCOMPARE(ours.at(i), quint16(theirs.at(i).toUInt()));
}

ORVANE_TEST_GUILESS_MAIN(tst_CRC16)
#include "tst_CRC16.moc"
