/*
 * Checks how SerialMcDeviceInfo takes its fields from a McDeviceData record and a separately
 * passed name and version, and how it goes through JSON text and back. The record slot compares
 * field by field, while the JSON slot relies on the struct's own equality. Each slot builds its
 * own values, so neither depends on the other having run.
 */
#include "Common/structs/SerialMcDeviceInfo.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/mcStructs/McDeviceData.h"

#include <QJsonDocument>
#include <QTest>

class tst_SerialMcDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void fromDeviceRecord();
    void json();
};

void tst_SerialMcDeviceInfo::fromDeviceRecord()
{
    McDeviceData device;
    device.bootLoaderInfo.appRevName = McSwRevName("Boot", Version(1, 0, 3, 'r'));
    device.mainAppInfo.appRevName = McSwRevName("LoadBox", Version(2, 4, 0, 'r'));
    device.partNumber = PartNumber("123-4567-8901-AB12");
    device.serialNumber = SerialNumber("12345-67-8901");
    // The third argument says 2.5.0r and the record's main application 2.4.0r. Their names are
    // equal, so the version is what shows that the running fields come from the argument and not
    // from the record.
    const SerialMcDeviceInfo info(7, device, McSwRevName("LoadBox", Version(2, 5, 0, 'r')));
    QCOMPARE(info.addr, quint8(7));
    QCOMPARE(info.bootLoaderVersion, Version(1, 0, 3, 'r'));
    QCOMPARE(info.bootLoaderSwName, QString("Boot"));
    QCOMPARE(info.mainAppVersion, Version(2, 4, 0, 'r'));
    QCOMPARE(info.mainAppSwName, QString("LoadBox"));
    QCOMPARE(info.partNumber.toString(), QString("123-4567-8901-AB12"));
    QCOMPARE(info.serialNumber.toString(), QString("12345-67-8901"));
    QCOMPARE(info.runningAppVersion, Version(2, 5, 0, 'r'));
    QCOMPARE(info.runningAppSwName, QString("LoadBox"));
    // Giving just an address must leave the other fields at their defaults.
    QCOMPARE(SerialMcDeviceInfo(3), [] { SerialMcDeviceInfo i; i.addr = 3; return i; }());
}

void tst_SerialMcDeviceInfo::json()
{
    SerialMcDeviceInfo info(12);
    info.bootLoaderVersion = Version(1, 0, 3, 'r');
    info.bootLoaderSwName = "Boot";
    info.mainAppVersion = Version(2, 4, 0, 'r');
    info.mainAppSwName = "Compensation";
    info.partNumber = PartNumber("123-4567-8901-AB12");
    info.serialNumber = SerialNumber("12345-67-8901");
    info.runningAppVersion = Version(2, 4, 1, 'r');
    info.runningAppSwName = "Compensation";
    const QJsonObject json = info.toJsonObj();
    QCOMPARE(json.value("runningAppVersion").toString(), QString("2.4.1r"));
    QCOMPARE(SerialMcDeviceInfo(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object()), info);

    QJsonObject partial = json;
    partial.remove("mainAppVersion");
    // The address is kept in eight bits and wraps instead of being refused: 300 - 256 = 44, the
    // value expected below.
    partial.insert("addr", 300);
    const SerialMcDeviceInfo read(partial);
    QCOMPARE(read.mainAppVersion, Version());
    QCOMPARE(read.addr, quint8(44));
    QVERIFY(read != info);
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialMcDeviceInfo)
#include "tst_SerialMcDeviceInfo.moc"
