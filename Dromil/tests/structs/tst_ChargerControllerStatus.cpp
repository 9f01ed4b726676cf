#include "structs/ChargerControllerStatus.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace {
using Ccm = ChargerControllerStatus;

ChargerControllerStatus statusIn(PortType::PORT_TYPE portType, quint32 state)
{
    ChargerControllerStatus s;
    s.chargeParam.portType = portType;
    s.ccmState = Ccm::CCM_STATE(state);
    return s;
}

ChargerControllerStatus teslaStatus()
{
    ChargerControllerStatus s = statusIn(PortType::TESLA_AC, Ccm::TESLA_AC_EVSE_CHARGING);
    s.tickCounter = 1234;
    s.stateCounter = 17;
    s.chargeParam.testName = "LL";
    s.chargeParam.targetCurrent = -25;
    s.protocolUsed = "TESLA CAN";
    s.maxVoltageLimit = 240;
    s.maxCurrentLimit = 48;
    s.maxAvailVoltage = 238.5;
    s.maxAvailCurrent = 40;
    s.actualTestVoltage = 239.25;
    s.actualTestCurrent = 12;
    s.setTestVoltage = 239;
    s.setTestCurrent = 12;
    s.pricePerKWh = 0.35;
    s.evseEnergyReading = 1.125;
    s.evseSalesAmount = 0.39375;
    s.lastKnownError = ErrorCodeString(2, "Charger connector was disconnected.");
    s.lastKnownErrorState = Ccm::TESLA_AC_EVSE_WAIT_CAN_START;
    s.errorReturnState = Ccm::TELSA_AC_EVSE_START_WAIT_STATE_B2;
    return s;
}

// The states in which a query answers true, as a set of numbers.
QString statesWhere(PortType::PORT_TYPE portType, bool (ChargerControllerStatus::*query)() const)
{
    QStringList states;
    int first = -1;
    for (int state = 0; state <= 89; ++state) {
        const bool holds = state <= 88 && (statusIn(portType, quint32(state)).*query)();
        if (holds && first < 0)
            first = state;
        if (!holds && first >= 0) {
            states << (first == state - 1 ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(state - 1));
            first = -1;
        }
    }
    return states.join(QLatin1Char(' '));
}
}

class tst_ChargerControllerStatus : public QObject
{
    Q_OBJECT

private slots:
    void stateTravelsAsDecimalText();
    void stateReading_data();
    void stateReading();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForm();
    void phases_data();
    void phases();
    void idleAndErrorWhateverThePort_data();
    void idleAndErrorWhateverThePort();
    void stepTexts_data();
    void stepTexts();
    void equality();
};

void tst_ChargerControllerStatus::stateTravelsAsDecimalText()
{
    ChargerControllerStatus status = statusIn(PortType::CCS1_DC, Ccm::CCS1_DC_EVSE_CHARGING);
    status.lastKnownErrorState = Ccm::CCS1_AC_EVSE_CHARGING;
    const QJsonObject json = status.toJsonObj();
    QCOMPARE(json.value("ccmState"), QJsonValue("39"));
    QCOMPARE(json.value("lastKnownErrorState"), QJsonValue("10"));
    QCOMPARE(json.value("errorReturnState"), QJsonValue("0"));
    QVERIFY(!json.contains("energizingState"));
    QCOMPARE(ChargerControllerStatus(json).ccmState, Ccm::CCS1_DC_EVSE_CHARGING);
}

void tst_ChargerControllerStatus::stateReading_data()
{
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<quint32>("state");
    QTest::newRow("text of the number") << QJsonValue("81") << quint32(81);
    QTest::newRow("a JSON number leaves IDLE") << QJsonValue(39) << quint32(0);
    QTest::newRow("a name leaves IDLE") << QJsonValue("CCS1_DC_EVSE_CHARGING") << quint32(0);
    QTest::newRow("negative text leaves IDLE") << QJsonValue("-3") << quint32(0);
}

void tst_ChargerControllerStatus::stateReading()
{
    QFETCH(QJsonValue, sent);
    QFETCH(quint32, state);
    QCOMPARE(quint32(ChargerControllerStatus(QJsonObject{{"ccmState", sent}}).ccmState), state);
}

void tst_ChargerControllerStatus::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("default status") << 0;
    QTest::newRow("Tesla AC status after an error") << 1;
}

void tst_ChargerControllerStatus::jsonRoundTrips()
{
    QFETCH(int, record);
    const QString mismatch = jsonRoundTripMismatch(record == 0 ? ChargerControllerStatus() : teslaStatus());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_ChargerControllerStatus::jsonForm()
{
    const ChargerControllerStatus s = teslaStatus();
    const QJsonObject json = s.toJsonObj();
    QCOMPARE(json.size(), 19);
    QCOMPARE(json.value("lastKnownError"), QJsonValue("2: Charger connector was disconnected."));
    QCOMPARE(json.value("chargeParam").toObject().value("portType"), QJsonValue("Tesla_AC"));
}

void tst_ChargerControllerStatus::phases_data()
{
    QTest::addColumn<int>("portType");
    QTest::addColumn<QString>("preChargeReady");
    QTest::addColumn<QString>("charging");
    QTest::addColumn<QString>("stopping");
    QTest::addColumn<QString>("stopped");
    QTest::newRow("CCS1 AC") << int(PortType::CCS1_AC) << "10" << "10" << "11-17" << "13-17";
    QTest::newRow("CCS1 DC") << int(PortType::CCS1_DC) << "37-39" << "39" << "40-51" << "45-51";
    QTest::newRow("Tesla DC runs the CCS1 DC sequence") << int(PortType::TESLA_DC) << "37-39" << "39" << "40-51" << "45-51";
    // The load box stays enabled through the Tesla AC stop.
    QTest::newRow("Tesla AC") << int(PortType::TESLA_AC) << "61-69" << "61" << "62-69" << "64-69";
    QTest::newRow("CHAdeMO") << int(PortType::CHADEMO) << "78-81" << "81" << "82-88" << "86-88";
    QTest::newRow("unknown port") << int(PortType::UNKNOWN) << "" << "" << "" << "";
    QTest::newRow("a port without a sequence") << int(PortType::CCS2_DC) << "" << "" << "" << "";
}

void tst_ChargerControllerStatus::phases()
{
    QFETCH(int, portType);
    QFETCH(QString, preChargeReady);
    QFETCH(QString, charging);
    QFETCH(QString, stopping);
    QFETCH(QString, stopped);
    const auto type = PortType::PORT_TYPE(portType);
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::isPreChargeReady), preChargeReady);
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::isCharging), charging);
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::isStoppingTest), stopping);
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::hasStoppedCharging), stopped);
}

void tst_ChargerControllerStatus::idleAndErrorWhateverThePort_data()
{
    QTest::addColumn<int>("portType");
    QTest::newRow("unknown") << int(PortType::UNKNOWN);
    QTest::newRow("CCS1 AC") << int(PortType::CCS1_AC);
    QTest::newRow("CHAdeMO") << int(PortType::CHADEMO);
}

void tst_ChargerControllerStatus::idleAndErrorWhateverThePort()
{
    QFETCH(int, portType);
    const auto type = PortType::PORT_TYPE(portType);
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::isInIdleState), QString("0"));
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::isDoneStoppingTest), QString("0"));
    QCOMPARE(statesWhere(type, &ChargerControllerStatus::isInErrorState), QString("1"));
    QVERIFY(!statusIn(type, Ccm::TESTING_ERROR).isCharging());
}

void tst_ChargerControllerStatus::stepTexts_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("idle") << quint32(0) << "Idle";
    QTest::newRow("error") << quint32(1) << "Unit encounters an error while testing";
    QTest::newRow("service discovery, as the unit spells it") << quint32(26) << "Performing sevice discovery";
    QTest::newRow("Tesla AC B2 wait") << quint32(54) << "Waiting for control pilot to change to State B2";
    QTest::newRow("CHAdeMO CAN start") << quint32(73) << "Waiting for charger's CAN communications to start";
    QTest::newRow("last") << quint32(88) << "Stopping CAN communications";
    QTest::newRow("no such state") << quint32(89) << "";
}

void tst_ChargerControllerStatus::stepTexts()
{
    QFETCH(quint32, state);
    QFETCH(QString, text);
    QCOMPARE(statusIn(PortType::UNKNOWN, state).getEquivalentTestStatus(), text);
}

void tst_ChargerControllerStatus::equality()
{
    const ChargerControllerStatus s = statusIn(PortType::CCS1_AC, 10);
    ChargerControllerStatus next = s;
    next.tickCounter += 1;
    QVERIFY(next != s);
    next = s;
    next.stateCounter += 1;
    QVERIFY(next != s);
    next = s;
    next.energizingState = true;
    QVERIFY(next == s);
}

ORVANE_TEST_GUILESS_MAIN(tst_ChargerControllerStatus)
#include "tst_ChargerControllerStatus.moc"
