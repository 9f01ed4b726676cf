#include "structs/SerialComGfciStatus.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace {
using Gfci = SerialComGfciStatus;

SerialComGfciStatus sampleGfci()
{
    SerialComGfciStatus s;
    s.tickCounter = 0xFFFFFFFFFFull;
    s.gfciState = Gfci::GFCI_GROUND_FAULT_TESTING;
    s.gfciDevData.partNumber = PartNumber("846-0541-0001-0B07");
    s.gfciDevData.padding[3] = 0x5A;
    s.gfciStatus.dornelEnabled = true;
    s.gfciStatus.gfciMode = 2;
    s.gfciStatus.cpDutyCycle = 53;
    s.runningAppInfo = McSwRevName("GFCI-MA", Version(1, 1, 13, 'r'));
    s.lastGfciSetCurrent = 0.012;
    s.lastMeasuredGfciCurrent = 0.0118;
    s.lastKnownError = ErrorCodeString(2, "There is no voltage for GFCI test");
    s.lastKnownErrorState = Gfci::GFCI_GROUND_FAULT_START;
    s.errorReturnState = Gfci::GFCI_MONITORING_STATE;
    return s;
}
}

class tst_SerialComGfciStatus : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForm();
    void statesTravelAsDecimalText();
    void stateQueries_data();
    void stateQueries();
    void pilotAndProximity_data();
    void pilotAndProximity();
    void tickCounterCounts();
};

void tst_SerialComGfciStatus::defaults()
{
    const SerialComGfciStatus s;
    QCOMPARE(s.gfciState, Gfci::GFCI_SCANNING_STATE);
    QCOMPARE(s.lastKnownErrorState, Gfci::GFCI_SCANNING_STATE);
    QCOMPARE(s.lastKnownError, ErrorCodeString());
    QCOMPARE(s.gfciStatus.tempSensors[9], -300.0f);
}

void tst_SerialComGfciStatus::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("default") << 0;
    QTest::newRow("ground-fault test with an error") << 1;
}

void tst_SerialComGfciStatus::jsonRoundTrips()
{
    QFETCH(int, record);
    const QString mismatch = jsonRoundTripMismatch(record == 0 ? SerialComGfciStatus() : sampleGfci());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_SerialComGfciStatus::jsonForm()
{
    const SerialComGfciStatus s = sampleGfci();
    const QJsonObject json = s.toJsonObj();
    QCOMPARE(json.size(), 10);
    QCOMPARE(json.value("tickCounter"), QJsonValue("1099511627775"));
    QCOMPARE(json.value("lastKnownError"), QJsonValue("2: There is no voltage for GFCI test"));
    QCOMPARE(json.value("gfciStatus").toObject().value("cpDutyCycle"), QJsonValue(53));
    QVERIFY(SerialComGfciStatus(QJsonValue("4")) == SerialComGfciStatus());
}

void tst_SerialComGfciStatus::statesTravelAsDecimalText()
{
    SerialComGfciStatus s;
    s.gfciState = Gfci::GFCI_MONITORING_STATE;
    QCOMPARE(s.toJsonObj().value("gfciState"), QJsonValue("4"));
    QCOMPARE(s.toJsonObj().value("errorReturnState"), QJsonValue("0"));
    QCOMPARE(SerialComGfciStatus(QJsonObject{{"gfciState", "7"}}).gfciState, Gfci::GFCI_GROUND_FAULT_DISCOVER_VOLTAGE);
    QCOMPARE(SerialComGfciStatus(QJsonObject{{"gfciState", 7}}).gfciState, Gfci::GFCI_SCANNING_STATE);
}

void tst_SerialComGfciStatus::stateQueries_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("scanning");
    QTest::addColumn<bool>("monitoring");
    QTest::addColumn<bool>("error");
    QTest::newRow("scanning") << 0 << true << false << false;
    QTest::newRow("firmware update") << 1 << false << false << false;
    QTest::newRow("firmware update failed") << 2 << false << false << true;
    QTest::newRow("testing error") << 3 << false << false << true;
    QTest::newRow("monitoring") << 4 << false << true << false;
    QTest::newRow("ground fault start") << 5 << false << false << false;
    QTest::newRow("ground fault wait") << 6 << false << false << false;
    QTest::newRow("ground fault voltage") << 7 << false << false << false;
    QTest::newRow("ground fault testing") << 8 << false << false << false;
}

void tst_SerialComGfciStatus::stateQueries()
{
    QFETCH(int, state);
    QFETCH(bool, scanning);
    QFETCH(bool, monitoring);
    QFETCH(bool, error);
    SerialComGfciStatus s;
    s.gfciState = Gfci::SCM_GFCI_STATE(state);
    QCOMPARE(s.isInScanningState(), scanning);
    QCOMPARE(s.isInMonitoringState(), monitoring);
    QCOMPARE(s.isInErrorState(), error);
}

void tst_SerialComGfciStatus::pilotAndProximity_data()
{
    QTest::addColumn<float>("high");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("frequency");
    QTest::addColumn<float>("pp");
    QTest::addColumn<int>("cpState");
    QTest::addColumn<int>("proxState");
    QTest::newRow("B2 plugged") << 9.1f << -11.6f << 1000.0f << 1.5f << int(EVSE_CP_STATE_B2) << int(EVSE_PROX_CONNECTED);
    QTest::newRow("C, button pressed") << 6.0f << -11.5f << 999.0f << 2.8f << int(EVSE_CP_STATE_C) << int(EVSE_PROX_BUTTON_PRESSED);
    QTest::newRow("A unplugged") << 12.0f << 12.0f << 0.0f << 4.5f << int(EVSE_CP_STATE_A) << int(EVSE_PROX_NOT_CONNECTED);
    QTest::newRow("nothing read") << 0.0f << 0.0f << 1000.0f << 0.0f << int(EVSE_CP_STATE_UNKNOWN) << int(EVSE_PROX_LEVEL_INVALID);
}

void tst_SerialComGfciStatus::pilotAndProximity()
{
    QFETCH(float, high);
    QFETCH(float, low);
    QFETCH(float, frequency);
    QFETCH(float, pp);
    QFETCH(int, cpState);
    QFETCH(int, proxState);
    SerialComGfciStatus s;
    s.gfciStatus.cpHighVoltage = high;
    s.gfciStatus.cpLowVoltage = low;
    s.gfciStatus.cpFrequency = frequency;
    s.gfciStatus.ppVoltage = pp;
    QCOMPARE(int(s.getCpState()), cpState);
    QCOMPARE(int(s.getProxState()), proxState);
}

void tst_SerialComGfciStatus::tickCounterCounts()
{
    const SerialComGfciStatus s = sampleGfci();
    SerialComGfciStatus next = s;
    ++next.tickCounter;
    QVERIFY(next != s);
    next = s;
    next.gfciDevData.padding[500] = 1;
    QVERIFY(next != s);
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialComGfciStatus)
#include "tst_SerialComGfciStatus.moc"
