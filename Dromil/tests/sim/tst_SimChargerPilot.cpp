/*
 * Checks how scenario keys bend the pilot signal of the simulated charger, and that values out of
 * bounds are refused. Each row pairs a scenario with a list of steps; for each step the test moves
 * a virtual clock, sets the vehicle's switches and compares pilot state, duty cycle, contactor and
 * line voltage. The steps of a row share one bench, so timers and sessions run on from step to
 * step. No serial line is started: the test works on the bench's charger model directly.
 */
#include "sim/SimDromilBench.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Sim/SimClock.h"
#include "sim/SimChargerModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
// One step of the vehicle: after `afterMs` on the clock it stands in
// `vehicle` ('A' disconnected, 'B' 2.74 k, 'C' 2.74 k and 1.3 k), and the
// charger's pilot reads `state` at `duty` percent (0: no PWM) with its
// contactor as `closed`.
struct PilotStep
{
    // Counted from the step before, not from the start of the row: 6899 followed by 1 lands
    // exactly on 6900 ms.
    qint64 afterMs;
    char vehicle;
    EVSE_CP_STATE state;
    double duty;
    bool closed;
};
using PilotSteps = QVector<PilotStep>;

// Maps the step's letter to switches. Only 'A', 'B' and 'C' are used by the rows; another letter
// would act as 'B', since it closes the pull-up and the 2.74 k resistor but not the 1.3 k.
GfciProxStruct vehicleIn(char state)
{
    GfciProxStruct vehicle;
    vehicle.ena0vPullUp = state != 'A';
    vehicle.ena2k74OhmResistor = state != 'A';
    vehicle.ena1k3OhmResistor = state == 'C';
    return vehicle;
}

// The duty cycle of an offer, as J1772 puts it.
constexpr double dutyOf32A = 32 / 0.6;
}
Q_DECLARE_METATYPE(PilotSteps)

// The charger's pilot as the scenario bends it, on a virtual clock: what the
// vehicle side's AC sequence must tell apart.
class tst_SimChargerPilot : public QObject
{
    Q_OBJECT

private slots:
    void pilotFollowsTheScenario_data();
    void pilotFollowsTheScenario();
    void timedKeysAreBounded_data();
    void timedKeysAreBounded();
};

// Timed rows put one step 1 ms before the change and the next on it, so a limit that is off by one
// millisecond fails. Steps of 0 ms change the vehicle without moving the clock.
void tst_SimChargerPilot::pilotFollowsTheScenario_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<PilotSteps>("steps");

    const auto B2 = EVSE_CP_STATE_B2;
    const auto C = EVSE_CP_STATE_C;
    QTest::newRow("oscillates once it sees the vehicle, closes in C, opens in B")
        << QJsonObject{} << PilotSteps{{0, 'A', EVSE_CP_STATE_A, 0, false}, {0, 'B', B2, dutyOf32A, false},
                                       {100, 'C', C, dutyOf32A, true}, {100, 'B', B2, dutyOf32A, false}};
    // An offer of 9.6 A is 9.6 / 0.6 = 16 %. The 5 % still stand at 6899 ms and give way at 6900
    // ms.
    QTest::newRow("5 % for 6.9 s, then the offer's 16 %")
        << QJsonObject{{"pilotDuty", 5}, {"pilotDutyMs", 6900}, {"offerAmps", 9.6}}
        << PilotSteps{{0, 'B', B2, 5, false}, {6899, 'B', B2, 5, false}, {1, 'B', B2, 16, false}};
    // The step to 'A' ends the session. When the vehicle returns, the 1000 ms start anew, so 5 %
    // is seen again although the first period has long run out.
    QTest::newRow("5 % timed again from a new session")
        << QJsonObject{{"pilotDuty", 5}, {"pilotDutyMs", 1000}}
        << PilotSteps{{0, 'B', B2, 5, false}, {1000, 'B', B2, dutyOf32A, false}, {0, 'A', EVSE_CP_STATE_A, 0, false},
                      {10, 'B', B2, 5, false}};
    QTest::newRow("stays at 5 %") << QJsonObject{{"pilotDuty", 5}}
                                  << PilotSteps{{0, 'B', B2, 5, false}, {600000, 'B', B2, 5, false}};
    QTest::newRow("under 9 %") << QJsonObject{{"pilotDuty", 8.9}} << PilotSteps{{0, 'B', B2, 8.9, false}};
    QTest::newRow("9.2 %, which offers nothing") << QJsonObject{{"pilotDuty", 9.2}} << PilotSteps{{0, 'B', B2, 9.2, false}};
    QTest::newRow("over 97 %") << QJsonObject{{"pilotDuty", 97.1}} << PilotSteps{{0, 'B', B2, 97.1, false}};
    // The 10 s count from the entry into C, not from the start of the session: the 5 s spent in B
    // before it do not shorten them. 16 / 0.6 is about 26.7 %, and the contactor stays closed
    // through the change.
    QTest::newRow("lowers its offer 10 s into C, back in the next session")
        << QJsonObject{{"lowerOfferTo", 16}, {"lowerOfferAfterMs", 10000}}
        << PilotSteps{{0, 'B', B2, dutyOf32A, false}, {5000, 'C', C, dutyOf32A, true},
                      {9999, 'C', C, dutyOf32A, true}, {1, 'C', C, 16 / 0.6, true},
                      {1000, 'B', B2, dutyOf32A, false}};
    // Time alone does not bring the pilot back: after another 60 s in C it is still off. Going
    // through B clears the drop, and the next C closes the contactor again.
    QTest::newRow("drops state C 5 s in: no PWM, contactor open, until the vehicle leaves C")
        << QJsonObject{{"dropStateCAfterMs", 5000}}
        << PilotSteps{{0, 'C', C, dutyOf32A, true}, {4999, 'C', C, dutyOf32A, true},
                      {1, 'C', EVSE_CP_STATE_UNKNOWN, 0, false}, {60000, 'C', EVSE_CP_STATE_UNKNOWN, 0, false},
                      {0, 'B', B2, dutyOf32A, false}, {0, 'C', C, dutyOf32A, true}};
    // The vehicle's B is ignored for as long as the fault lasts, here over 20 s, with the
    // contactor held closed; only the disconnect in 'A' ends it.
    QTest::newRow("holds state C after the vehicle goes back to B, lets go in A")
        << QJsonObject{{"faults", QJsonArray{"chargerHoldsStateC"}}}
        << PilotSteps{{0, 'B', B2, dutyOf32A, false}, {0, 'C', C, dutyOf32A, true},
                      {100, 'B', C, dutyOf32A, true}, {20000, 'B', C, dutyOf32A, true},
                      {0, 'A', EVSE_CP_STATE_A, 0, false}, {0, 'B', B2, dutyOf32A, false}};
    QTest::newRow("a DC charger: 5 % for ever, its contactor closes in C")
        << QJsonObject{{"dcCharger", true}}
        << PilotSteps{{0, 'B', B2, 5, false}, {600000, 'C', C, 5, true}, {0, 'B', B2, 5, false}};
    // Without PWM, B reads as B1. In C the steady level fits none of the known states, hence
    // UNKNOWN, and the contactor stays open.
    QTest::newRow("without PWM the vehicle's C closes nothing")
        << QJsonObject{{"pwmOffered", false}}
        << PilotSteps{{0, 'B', EVSE_CP_STATE_B1, 0, false}, {0, 'C', EVSE_CP_STATE_UNKNOWN, 0, false}};
}

void tst_SimChargerPilot::pilotFollowsTheScenario()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(PilotSteps, steps);

    auto clock = std::make_shared<SimClock>();
    clock->advance(12345); // sessions are timed from when they start, not from the clock's zero
    SimDromilBench bench(clock);
    SimDromilScenario read;
    QCOMPARE(read.readJson(scenario), ErrorCodeString());
    bench.setScenario(read);

    for (int i = 0; i < steps.size(); ++i) {
        const PilotStep& step = steps[i];
        // The order matters: the time passes while the vehicle still stands in the previous step's
        // state, and only then do the switches change.
        clock->advance(step.afterMs);
        bench.charger().setSwitches(vehicleIn(step.vehicle));
        const SimChargerModel::Pilot pilot = bench.charger().pilot();
        const QByteArray where = QByteArray("step ") + QByteArray::number(i);
        // The state is derived from the levels and the frequency with the same function the
        // program uses for measured pilots, so the model need not name its own state.
        QVERIFY2(deriveEvseCpState(pilot.high, pilot.low, pilot.frequency) == step.state, where);
        QVERIFY2(qAbs(pilot.dutyCycle - step.duty) < 1e-9, where + " duty " + QByteArray::number(pilot.dutyCycle));
        QVERIFY2(bench.charger().contactorClosed() == step.closed, where);
        // A DC charger has no line on VA.
        QVERIFY2((bench.charger().lineVoltage() > 0) == (step.closed && !read.dcCharger), where);
    }
}

// Each row breaks one key, by its range or by its type, and gives the name that the refusal must
// contain, so that whoever edits a scenario file can find the entry.
void tst_SimChargerPilot::timedKeysAreBounded_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<QString>("key");

    QTest::newRow("duty over 100 %") << QJsonObject{{"pilotDuty", 100.5}} << "pilotDuty";
    QTest::newRow("negative duty") << QJsonObject{{"pilotDuty", -1}} << "pilotDuty";
    QTest::newRow("negative time") << QJsonObject{{"dropStateCAfterMs", -1}} << "dropStateCAfterMs";
    QTest::newRow("lowered offer over 80 A") << QJsonObject{{"lowerOfferTo", 81}} << "lowerOfferTo";
    QTest::newRow("time as text") << QJsonObject{{"pilotDutyMs", "7000"}} << "pilotDutyMs";
}

void tst_SimChargerPilot::timedKeysAreBounded()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(QString, key);

    SimDromilScenario read;
    const ErrorCodeString error = read.readJson(scenario);
    QVERIFY(error.errorCode != ERR_NONE);
    QVERIFY2(error.errorString.contains(key), qPrintable(error.errorString));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimChargerPilot)
#include "tst_SimChargerPilot.moc"
