/*
 * Plays complete CCS1 AC sessions on the simulated bench and checks them from both ends, by the
 * controller's status and records and by the charger's pilot. Each test describes a charger in a
 * scenario, builds the bench from it, starts through startAcSession and then steps until a state
 * or a measured value is reached. The bench keeps a history of states, errors and broadcasts,
 * which the tests read afterwards to judge order and duration. All times are those of the bench's
 * clock.
 */
#include "workers/ChargingSessionBench.h"

#include "sim/SimChargerModel.h"

#include "helpers/TestRegistry.h"

#include <QTest>

using CCS = ChargerControllerStatus;

// CCS1 AC sessions end to end: the controller and the serial worker wired as
// the core wires them, the GFCI board and the load box on the simulated line,
// and the simulated charger's pilot and contactor answering the vehicle.
class tst_Ccs1AcSession : public QObject
{
    Q_OBJECT

private slots:
    void chargesAtTheTestCurrentAndStopsToIdle();
    void pilotJudgedOnTheBench_data();
    void pilotJudgedOnTheBench();
    void chargerHoldingStateCIsReleasedAfter15s();
};

namespace {
ChargeParameter benchAcParam(const QString& testName = QStringLiteral("SL"), double target = 3.0)
{
    ChargeParameter param;
    param.portType = PortType::CCS1_AC;
    param.testName = testName;
    param.targetCurrent = target;
    return param;
}

// The steps run in this order and stop at the first that fails: the bench is up, the boards
// answer, the load box is set up for the port, and the test starts last.
bool startAcSession(ChargingSessionBench& rig, const ChargeParameter& param)
{
    return rig.started && rig.boardsReady() && rig.perifInit(param.portType).errorCode == 0
           && rig.startTest(param).errorCode == 0;
}

// Derived from the pilot's high and low levels and frequency at the charger itself, so it shows
// what the charger sees rather than what the controller believes.
EVSE_CP_STATE chargerPilotState(const ChargingSessionBench& rig)
{
    const SimChargerModel::Pilot pilot = rig.bench.charger().pilot();
    return deriveEvseCpState(pilot.high, pilot.low, pilot.frequency);
}
}

void tst_Ccs1AcSession::chargesAtTheTestCurrentAndStopsToIdle()
{
    ChargingSessionBench rig{SimDromilScenario()};
    QVERIFY(startAcSession(rig, benchAcParam()));
    QVERIFY(rig.stepUntilState(CCS::CCS1_AC_EVSE_CHARGING, 400));
    // In order; the wait for state C (8) lasts no tick when the board already
    // reads C as the pilot request's answer arrives.
    QList<quint32> passed = rig.statesPassed();
    passed.removeAll(8);
    QCOMPARE(passed, (QList<quint32>{0, 2, 3, 4, 5, 6, 7, 9, 10}));
    QVERIFY(rig.errors().isEmpty());

    const QJsonObject charging = rig.broadcasts().last();
    QCOMPARE(charging.value(QStringLiteral("protocolUsed")).toString(), QStringLiteral("SAE J1172"));
    // The 3.0 A asked for gives a session current of 2.9 A. The load box is then held to that
    // value within 2 %, between 2.842 and 2.958 A.
    QCOMPARE(charging.value(QStringLiteral("actualTestCurrent")).toDouble(), 2.9);
    QVERIFY(qAbs(charging.value(QStringLiteral("maxCurrentLimit")).toDouble() - 32.0) < 0.01); // a float duty cycle
    QCOMPARE(charging.value(QStringLiteral("actualTestVoltage")).toDouble(), 240.0);
    QVERIFY(rig.gfciRecord().gfciStatus.ccs1Locked);

    // The load box follows the session's current: the bench's IA reaches it.
    QVERIFY(rig.stepUntil([&] { return qAbs(rig.measured(SimDromilBench::IA) - 2.9) <= 0.02 * 2.9; }, 300));
    rig.step();
    QCOMPARE(rig.status().ccmState, CCS::CCS1_AC_EVSE_CHARGING);

    QCOMPARE(rig.stopTest().errorCode, 0);
    QVERIFY(rig.stepUntilState(CCS::IDLE, 600));
    // The wait for state A (17) likewise ends on its first tick: the line is
    // already dead.
    QList<quint32> states = rig.statesPassed();
    states.removeAll(17);
    // The history runs from the start of the bench, so it is cut at charging (10) to leave only
    // the stop, which must pass each state once and in order.
    QCOMPARE(states.mid(states.indexOf(10)), (QList<quint32>{10, 11, 12, 13, 14, 15, 16, 0}));
    // IDLE is the controller's view; these steps let the board's record and the measurements
    // follow before they are read.
    rig.step();
    rig.step();
    QVERIFY(!rig.gfciRecord().gfciStatus.ccs1Locked);
    QCOMPARE(chargerPilotState(rig), EVSE_CP_STATE_A);
    QCOMPARE(rig.measured(SimDromilBench::VA), 0.0);
    QVERIFY(rig.errors().isEmpty());
}

void tst_Ccs1AcSession::pilotJudgedOnTheBench_data()
{
    QTest::addColumn<QString>("testName");
    QTest::addColumn<double>("pilotDuty");
    QTest::addColumn<qint32>("pilotDutyMs"); // 0: for ever
    QTest::addColumn<QString>("error");      // empty: the session charges

    // The pilot changes 100 ms before the 7 s judgement, so the session must go on and charge at
    // 16 %. The next row holds 5 % past that moment and is refused.
    QTest::newRow("5 % for 6.9 s, then 16 %") << "SL" << 5.0 << 6900 << QString();
    QTest::newRow("5 % held, judged at 7 s") << "SL" << 5.0 << 0 << "20000: DC charger is detected. Wrong charger type.";
    QTest::newRow("9.2 %") << "SL" << 9.2 << 0
                           << "4: Test current is higher than the charger maximum current. Use smaller test current.";
    // The same duty is refused with the load test above and charges here, so the refusal comes
    // from the test current and not from the pilot itself.
    QTest::newRow("9.2 % without load") << "NL" << 9.2 << 0 << QString();
}

void tst_Ccs1AcSession::pilotJudgedOnTheBench()
{
    QFETCH(QString, testName);
    QFETCH(double, pilotDuty);
    QFETCH(qint32, pilotDutyMs);
    QFETCH(QString, error);

    SimDromilScenario scenario;
    // By the J1772 rule of 0.6 A per percent of duty, 9.6 A is a duty of 16 %, which the pilot
    // shows once pilotDutyMs has passed.
    scenario.offerAmps = 9.6; // 16 %
    scenario.pilotDuty = pilotDuty;
    scenario.pilotDutyMs = pilotDutyMs;
    ChargingSessionBench rig{scenario};
    QVERIFY(startAcSession(rig, benchAcParam(testName)));
    // Stops at either outcome, so that a session that ends the wrong way shows in the checks below
    // and not as a bare timeout.
    QVERIFY(rig.stepUntil([&] {
        const CCS::CCM_STATE state = rig.status().ccmState;
        return state == CCS::TESTING_ERROR || state == CCS::CCS1_AC_EVSE_CHARGING;
    }, 400));
    const ChargerControllerStatus status = rig.status();
    if (error.isEmpty()) {
        QCOMPARE(status.ccmState, CCS::CCS1_AC_EVSE_CHARGING);
        QVERIFY(rig.errors().isEmpty());
        return;
    }
    QCOMPARE(status.ccmState, CCS::TESTING_ERROR);
    QCOMPARE(status.lastKnownError.toString(), error);
    QCOMPARE(status.lastKnownErrorState, CCS::CCS1_AC_EVSE_START_WAIT_STATE_B2);
    QCOMPARE(rig.errors().size(), 1);
    if (pilotDuty == 5.0) {
        // Judged after 7 s of the DC charger's pilot, not before.
        const QList<QJsonObject> records = rig.broadcasts();
        qint64 inPilotCheck = 0;
        // The records carry the state as text, hence the comparison with "4". With a record every
        // 100 ms, 70 of them make up the 7 s.
        for (const QJsonObject& record : records)
            inPilotCheck += record.value(QStringLiteral("ccmState")).toString() == QLatin1String("4") ? 1 : 0;
        QVERIFY2(inPilotCheck >= 70, qPrintable(QString::number(inPilotCheck)));
    }
}

void tst_Ccs1AcSession::chargerHoldingStateCIsReleasedAfter15s()
{
    ChargingSessionBench rig{SimDromilScenario()};
    // The fault shows only when the charger should leave state C, so charging is reached as usual
    // and the stop is what gets tested.
    rig.bench.setChargerFault(QStringLiteral("holdsStateC"), true);
    QVERIFY(startAcSession(rig, benchAcParam()));
    QVERIFY(rig.stepUntilState(CCS::CCS1_AC_EVSE_CHARGING, 400));
    QCOMPARE(rig.stopTest().errorCode, 0);
    QVERIFY(rig.stepUntilState(CCS::CCS1_AC_EVSE_NOT_IN_STATE_C, 20));
    const qint64 since = rig.clock->nowMs();
    QVERIFY(rig.stepUntilState(CCS::CCS1_AC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND, 200));
    const qint64 held = rig.clock->nowMs() - since;
    // The charger never releases state C, so the controller has to go on by itself just after 15
    // s; the 200 ms above that allow for the steps. The session must then still reach IDLE.
    QVERIFY2(held > 15000 && held <= 15200, qPrintable(QString::number(held)));
    QVERIFY(rig.stepUntilState(CCS::IDLE, 400));
}

ORVANE_TEST_GUILESS_MAIN(tst_Ccs1AcSession)
#include "tst_Ccs1AcSession.moc"
