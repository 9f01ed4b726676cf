#include "Common/drivers/CRC16.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/mcStructs/McDeviceData.h"

#include "Common/PythonOracle.h"

#include <QJsonDocument>
#include <QTest>

#include <cstring>

namespace {
template<class R>
QByteArray bytesOf(const R& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
}

McDeviceData fromBytes(const QByteArray& bytes)
{
    McDeviceData record;
    std::memcpy(static_cast<void*>(&record), bytes.constData(), sizeof record);
    return record;
}

// The record that the Python oracle builds byte by byte.
McDeviceData sampleRecord()
{
    McDeviceData record;
    record.bootLoaderInfo.appRevName = McSwRevName("BOOT", Version(2, 3, 4, 'r'));
    record.bootLoaderInfo.appSize = 12345;
    record.bootLoaderInfo.appCrc16 = 0xBEEF;
    record.mainAppInfo.appRevName = McSwRevName("MAINAPP", Version(1, 9, 200, 'r'));
    record.mainAppInfo.appSize = 99999;
    record.mainAppInfo.appCrc16 = 0x1234;
    record.partNumber = PartNumber("123-4567-8901-AB12");
    record.serialNumber = SerialNumber("12345-67-8901");
    for (int i = 0; i < 10; ++i)
        record.padding[i] = quint8(i + 1);
    record.updateCRC16();
    return record;
}
}

class tst_McDeviceData : public QObject
{
    Q_OBJECT

private slots:
    void defaultImage();
    void swNames_data();
    void swNames();
    void jsonPadding_data();
    void jsonPadding();
    void jsonRoundTrip();
    void jsonWithoutRev();
    void upgrade_data();
    void upgrade();
    void matchesIndependentImages();
};

void tst_McDeviceData::defaultImage()
{
    const McDeviceData record;
    const QByteArray image = bytesOf(record);
    QCOMPARE(image.size(), 1024);
    QCOMPARE(image.left(4), QByteArray("\x01\x01\x00\x72", 4));
    // Each firmware entry: version 0.0.0A, no name, size 0, no CRC.
    const QByteArray entry = QByteArray("\x00\x00\x00\x41", 4) + QByteArray(64 + 4, '\0')
                             + QByteArray("\xFF\xFF\x00\x00", 4);
    QCOMPARE(image.mid(4, 76), entry);
    QCOMPARE(image.mid(80, 76), entry);
    QCOMPARE(image.mid(156), QByteArray(1024 - 156, '\0'));
    QVERIFY(!record.isChecksumValid());
    QVERIFY(sampleRecord().isStructValid());
}

void tst_McDeviceData::swNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("stored");
    const QByteArray full(64, 'n');
    QTest::newRow("short") << QByteArray("LoadBox") << QByteArray("LoadBox").append(57, '\0');
    QTest::newRow("fills the field") << full << full;
    QTest::newRow("too long") << QByteArray(70, 'n') << full;
    QTest::newRow("empty") << QByteArray() << QByteArray(64, '\0');
}

// The same name arrives from the firmware (bytes) or from a peer (JSON).
void tst_McDeviceData::swNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, stored);
    const McSwRevName fromFirmware(name.constData(), Version(1, 2, 3, 'r'));
    QCOMPARE(QByteArray(fromFirmware.name, 64), stored);
    QCOMPARE(fromFirmware.getSwName(), QString::fromLatin1(stored.left(int(qstrnlen(stored.constData(), 64)))));
    QCOMPARE(fromFirmware.toString(), fromFirmware.getSwName() + ", 1.2.3r");

    const McSwRevName fromPeer(QJsonObject{{"rev", "1.2.3r"}, {"name", QString::fromLatin1(name)}});
    QCOMPARE(fromPeer, fromFirmware);
    QCOMPARE(McSwRevName(fromFirmware.toJsonObj()), fromFirmware);
}

void tst_McDeviceData::jsonPadding_data()
{
    QTest::addColumn<QJsonValue>("padding");
    QTest::addColumn<QByteArray>("stored");
    QByteArray ten;
    for (int i = 0; i < 10; ++i)
        ten.append(char(0xA0 + i));
    const QByteArray tooLong(800, 'p');
    QTest::newRow("ten bytes") << QJsonValue(QString::fromLatin1(ten.toBase64())) << ten + QByteArray(776, '\0');
    QTest::newRow("longer than the field") << QJsonValue(QString::fromLatin1(tooLong.toBase64()))
                                           << QByteArray(786, 'p');
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QByteArray(786, '\0');
    QTest::newRow("not a text") << QJsonValue(12) << QByteArray(786, '\0');
}

void tst_McDeviceData::jsonPadding()
{
    QFETCH(QJsonValue, padding);
    QFETCH(QByteArray, stored);
    QJsonObject json = sampleRecord().toJsonObj();
    json.remove("padding");
    if (!padding.isUndefined())
        json.insert("padding", padding);
    const McDeviceData record(json);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.padding), 786), stored);
    QCOMPARE(record.checkSum, sampleRecord().checkSum);
}

void tst_McDeviceData::jsonRoundTrip()
{
    McDeviceData record = sampleRecord();
    record.padding[785] = 0xEE;
    record.checkSum = 0x5A5A; // carried as stored, not recomputed
    const QJsonObject json = record.toJsonObj();
    QCOMPARE(json.value("partNumber").toString(), QString("123-4567-8901-AB12"));
    QCOMPARE(json.value("bootLoaderInfo").toObject().value("appRevName").toObject().value("name").toString(),
             QString("BOOT"));
    const McDeviceData back(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
    QCOMPARE(back, record);

    McDeviceData otherPadding = record;
    otherPadding.padding[400] = 1;
    QVERIFY(otherPadding != record);
}

void tst_McDeviceData::jsonWithoutRev()
{
    QJsonObject json = McDeviceData().toJsonObj();
    json.remove("rev");
    const McDeviceData record(json);
    QCOMPARE(record.rev, Version());
    QVERIFY(record != McDeviceData());
    QCOMPARE(McDeviceData(QJsonValue(5)).rev, Version());
}

void tst_McDeviceData::upgrade_data()
{
    QTest::addColumn<QByteArray>("rev");
    QTest::addColumn<bool>("converted");
    QTest::newRow("first layout") << QByteArray("\x01\x00\x00\x00", 4) << true;
    QTest::newRow("1.0.0r") << QByteArray("\x01\x00\x00r", 4) << false;
    QTest::newRow("current") << QByteArray("\x01\x01\x00r", 4) << false;
    QTest::newRow("erased") << QByteArray("\xFF\xFF\xFF\xFF", 4) << false;
}

void tst_McDeviceData::upgrade()
{
    QFETCH(QByteArray, rev);
    QFETCH(bool, converted);
    QByteArray image(1024, char(0xA5));
    image.replace(0, 4, rev);
    McDeviceData record = fromBytes(image);
    record.updateFromPrevRev();
    if (!converted) {
        QCOMPARE(bytesOf(record), image);
        return;
    }
    QCOMPARE(record.rev, Version(1, 1, 0, 'r'));
    QCOMPARE(record.checkSum, CRC16(&record, 1022));
    QVERIFY(record.isStructValid());
    QCOMPARE(record.bootLoaderInfo.appRevName.getSwName(), QString());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.padding), 786), QByteArray(786, '\0'));
}

// Python builds a current record, a first-layout record and what the latter
// must become, from the offset tables alone.
void tst_McDeviceData::matchesIndependentImages()
{
    if (PythonOracle::python().isEmpty())
        QSKIP("python3 not installed");
    const char* script = R"PY(
def version(major, minor, build, patch):
    return bytes([major, minor, build, ord(patch)])

def app(name, ver, size, crc):
    return ver + text(name, 64) + struct.pack('<IHH', size, crc, 0)

def seal(image):
    assert len(image) == 1022
    return image + struct.pack('<H', crc16(image))

part = text('123', 4) + text('4567', 5) + text('8901', 5) + text('AB12', 5) + bytes(21)
serial = text('12345', 6) + text('67', 3) + text('8901', 5) + bytes(26)
boot = (version(2, 3, 4, 'r'), 12345, 0xBEEF)
main = (version(1, 9, 200, 'r'), 99999, 0x1234)

current = version(1, 1, 0, 'r') + app('BOOT', *boot) + app('MAINAPP', *main) + part + serial
current = seal(current + bytes(range(1, 11)) + bytes(776))

# First layout: words for major, minor and build (low byte counts), size and
# CRC at 12 and 52, part number at 92, serial number at 132; rest is garbage.
old = bytearray(b'\xa5' * 1024)
old[0:4] = bytes([1, 0, 0, 0])
struct.pack_into('<IIIIH', old, 12, 0xAB000002, 0xCD000003, 0xEF000004, 12345, 0xBEEF)
struct.pack_into('<IIIIH', old, 52, 0x00000001, 0x11000009, 0x000000C8, 99999, 0x1234)
old[92:132] = part
old[132:172] = serial

upgraded = version(1, 1, 0, 'r') + app('', *boot) + app('', *main) + part + serial
upgraded = seal(upgraded + bytes(786))

print(current.hex())
print(bytes(old).hex())
print(upgraded.hex())
)PY";
    QString error;
    const QList<QByteArray> images = PythonOracle::images(script, &error);
    QVERIFY2(images.size() == 3, qPrintable(error));

    QCOMPARE(bytesOf(sampleRecord()).toHex(), images.at(0).toHex());
    McDeviceData old = fromBytes(images.at(1));
    old.updateFromPrevRev();
    QCOMPARE(bytesOf(old).toHex(), images.at(2).toHex());
}

ORVANE_TEST_GUILESS_MAIN(tst_McDeviceData)
#include "tst_McDeviceData.moc"
