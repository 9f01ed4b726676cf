#include "structs/SerialComPerifStatus.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include "Common/PythonOracle.h"

#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {
using Perif = SerialComPerifStatus;

// Two 1024-byte device data blocks with a peripheral block at byte 236 and
// other bytes around it: the Dornel7 calibration (72 bytes) and the MITM
// product block (260 bytes).
const char* deviceDataScript = R"PY(
def device(block):
    b = bytearray(bytes([0xA5]) * 1024)
    b[236:236 + len(block)] = block
    return b

cal = bytearray(72)
cal[0:4] = bytes([1, 0, 0, ord('r')])
struct.pack_into('<13f', cal, 4, 239.5, 1.25, 0.5, 0.125, 11.0, 12.0, 21.0, 22.0, 31.0, 32.0, 41.0, 51.0, float('inf'))
struct.pack_into('<qB', cal, 56, 1734480000, 42)
print(device(cal).hex())

texts = ['846-0550-0001-0B01', 'MT-000042', 'Nordkabel', 'NK-1']
product = bytearray(b'\x01\x00\x00r') + b''.join(text(t, 64) for t in texts)
print(device(product).hex())
)PY";

McDeviceData deviceData(const QByteArray& image)
{
    McDeviceData data;
    std::memcpy(&data, image.constData(), sizeof data);
    return data;
}

SerialComPerifStatus sampleDornel5()
{
    SerialComPerifStatus s;
    s.tickCounter = 77;
    s.connectedDevice = Perif::PERIF_DORNEL5_CONNECTED;
    s.perifState = Perif::PERIF_DORNEL5_DC_TEST_MODE;
    s.portType = PortType::CCS1_DC;
    s.isIncompatibleSw = true;
    s.dornel7DevData.padding[0] = 1;
    s.dornel7Status.regTemp = 30;
    s.dornel5DevData.partNumber = PartNumber("846-0560-0001-0B02");
    s.dornel5Status.dcPlusVolts = 401;
    s.dornel5Status.tickCnt = 123456789012345ull;
    s.mitmStatus.cableType = MitmStatus::CCS1_CABLE;
    s.runningAppInfo = McSwRevName("Dornel5-MA", Version(1, 0, 4, 'r'));
    s.lastKnownError = ErrorCodeString(2, "Load box suddenly goes to idle mode without logging an error.");
    s.lastKnownErrorState = Perif::PERIF_WAIT_FOR_TEST_TO_FINISH;
    s.errorReturnState = Perif::PERIF_MONITORING;
    return s;
}
}

class tst_SerialComPerifStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForm();
    void statesTravelAsDecimalText();
    void stateQueries_data();
    void stateQueries();
    void stepTexts_data();
    void stepTexts();
    void calibrationInDeviceData();
    void productBlockInDeviceData();
    void tickCounterCounts();

private:
    QList<QByteArray> m_devices;
};

void tst_SerialComPerifStatus::initTestCase()
{
    QString error;
    m_devices = PythonOracle::images(deviceDataScript, &error);
    QVERIFY2(m_devices.size() == 2, qPrintable(error));
    QCOMPARE(m_devices.at(0).size(), 1024);
}

void tst_SerialComPerifStatus::defaults()
{
    const SerialComPerifStatus s;
    QCOMPARE(s.connectedDevice, Perif::PERIF_UNAVAILABLE);
    QCOMPARE(s.perifState, Perif::PERIF_SCANNING_STATE);
    QCOMPARE(s.portType, PortType::UNKNOWN);
    QVERIFY(!s.isIncompatibleSw);
    // No peripheral answered: none has a temperature.
    QCOMPARE(s.dornel7Status.htrTemp, -300.0f);
    QCOMPARE(s.dornel5Status.htr1Temp, -300.0f);
    QCOMPARE(s.mitmStatus.getMaxTemp(), -300.0);
}

void tst_SerialComPerifStatus::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("default") << 0;
    QTest::newRow("Dornel5 in its DC test after an error") << 1;
    QTest::newRow("MITM cable with its product block") << 2;
}

void tst_SerialComPerifStatus::jsonRoundTrips()
{
    QFETCH(int, record);
    SerialComPerifStatus s;
    if (record == 1)
        s = sampleDornel5();
    if (record == 2) {
        s.connectedDevice = Perif::PERIF_MITM_CONNECTED;
        s.perifState = Perif::PERIF_MONITORING;
        // A block whose identity fields hold text: only its reserved area is filled.
        const QByteArray product = m_devices.at(1).mid(236, MitmProductInfo::wireSize);
        std::memcpy(s.mitmDevData.padding, product.constData(), std::size_t(product.size()));
        s.mitmStatus.btnSimEnabled = true;
        s.mitmStatus.tempSensors[1] = 33.5f;
    }
    const QString mismatch = jsonRoundTripMismatch(s);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_SerialComPerifStatus::jsonForm()
{
    const SerialComPerifStatus s = sampleDornel5();
    const QJsonObject json = s.toJsonObj();
    QCOMPARE(json.size(), 15);
    QCOMPARE(json.value("tickCounter"), QJsonValue("77"));
    QCOMPARE(json.value("portType"), QJsonValue("CCS1_DC"));
    QCOMPARE(json.value("dornel5Status").toObject().value("tickCnt"), QJsonValue("123456789012345"));
}

void tst_SerialComPerifStatus::statesTravelAsDecimalText()
{
    const QJsonObject json = sampleDornel5().toJsonObj();
    QCOMPARE(json.value("perifState"), QJsonValue("18"));
    QCOMPARE(json.value("connectedDevice"), QJsonValue("2"));
    QCOMPARE(json.value("lastKnownErrorState"), QJsonValue("19"));
    QCOMPARE(json.value("errorReturnState"), QJsonValue("3"));
    const SerialComPerifStatus numbers(QJsonObject{{"perifState", 3}, {"connectedDevice", 1}});
    QCOMPARE(numbers.perifState, Perif::PERIF_SCANNING_STATE);
    QCOMPARE(numbers.connectedDevice, Perif::PERIF_UNAVAILABLE);
}

void tst_SerialComPerifStatus::stateQueries_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("holding");
    QTest::newRow("scanning") << 0 << "scanning";
    QTest::newRow("error") << 1 << "error";
    QTest::newRow("monitoring, incompatible") << 2 << "monitoring";
    QTest::newRow("monitoring") << 3 << "monitoring";
    QTest::newRow("power off") << 4 << "configuring";
    QTest::newRow("firmware") << 7 << "configuring";
    QTest::newRow("self test") << 8 << "";
    QTest::newRow("second ping") << 12 << "";
    QTest::newRow("ready for testing: no load yet") << 13 << "waitTest";
    QTest::newRow("enable test mode: no load yet") << 14 << "waitTest";
    QTest::newRow("waiting for the sub-state") << 15 << "waitTest load";
    QTest::newRow("adjusting the burden") << 16 << "waitTest load";
    QTest::newRow("DC test") << 18 << "waitTest load";
    QTest::newRow("waiting for the end") << 19 << "waitTest load";
}

void tst_SerialComPerifStatus::stateQueries()
{
    QFETCH(int, state);
    QFETCH(QString, holding);
    SerialComPerifStatus s;
    s.perifState = Perif::SCM_PERIF_STATE(state);
    QStringList held;
    if (s.isInScanningState())
        held << "scanning";
    if (s.isInErrorState())
        held << "error";
    if (s.isInMonitoringState())
        held << "monitoring";
    if (s.isInResetAndConfiguringState())
        held << "configuring";
    if (s.isInWaitTest())
        held << "waitTest";
    if (s.isLoadEnabled())
        held << "load";
    QCOMPARE(held.join(' '), holding);
}

void tst_SerialComPerifStatus::stepTexts_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("load box self test") << 2 << 8 << "Conducting load box self-test";
    QTest::newRow("cable has no self test") << 3 << 8 << "";
    QTest::newRow("cable error") << 3 << 1 << "MITM cable is in error state";
    QTest::newRow("cable firmware") << 3 << 7 << "Checking and updating MITM cable firmware";
    QTest::newRow("cable end of test") << 3 << 19 << "Waiting for test to finish";
    QTest::newRow("nothing connected: load box texts") << 0 << 3 << "Monitoring load box";
    QTest::newRow("Dornel7 power supply") << 1 << 17 << "Enabling AC-DC power supply";
    QTest::newRow("no such state") << 1 << 20 << "";
}

void tst_SerialComPerifStatus::stepTexts()
{
    QFETCH(int, device);
    QFETCH(int, state);
    QFETCH(QString, text);
    SerialComPerifStatus s;
    s.connectedDevice = Perif::SCM_PERIF_DEVICE(device);
    s.perifState = Perif::SCM_PERIF_STATE(state);
    QCOMPARE(s.getEquivalentTestStatus(), text);
}

void tst_SerialComPerifStatus::calibrationInDeviceData()
{
    SerialComPerifStatus s;
    s.dornel7DevData = deviceData(m_devices.at(0));
    const Dornel7CalibrationData calibration = s.getDornel7CalibrationData();
    QCOMPARE(calibration.toWire(), m_devices.at(0).mid(236, 72));
    QCOMPARE(calibration.rev.toString(), QString("1.0.0r"));
    QCOMPARE(calibration.calVoltage, 239.5f);
    QCOMPARE(calibration.B5R1, 51.0f);
    QVERIFY(std::isinf(calibration.B5R2));
    QCOMPARE(calibration.calDate, qint64(1734480000));
    QCOMPARE(calibration.dpt1, quint8(42));
}

void tst_SerialComPerifStatus::productBlockInDeviceData()
{
    SerialComPerifStatus s;
    s.mitmDevData = deviceData(m_devices.at(1));
    const MitmProductInfo product = s.getMitmProductInfo();
    QCOMPARE(product.toWire(), m_devices.at(1).mid(236, 260));
    QCOMPARE(product.getOrvanePartNumber(), QString("846-0550-0001-0B01"));
    QCOMPARE(product.getCableMfgPartNum(), QString("NK-1"));
    QVERIFY(product.rev == MitmProductInfo::revision());
}

void tst_SerialComPerifStatus::tickCounterCounts()
{
    const SerialComPerifStatus s = sampleDornel5();
    SerialComPerifStatus next = s;
    ++next.tickCounter;
    QVERIFY(next != s);
    next = s;
    next.mitmDevData.padding[785] = 9;
    QVERIFY(next != s);
    next = s;
    next.dornel5Status.htr3Temp = 60; // the box's own equality counts its temperatures
    QVERIFY(next != s);
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialComPerifStatus)
#include "tst_SerialComPerifStatus.moc"
