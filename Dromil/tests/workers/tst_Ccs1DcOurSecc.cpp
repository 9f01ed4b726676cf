/*
 * Runs CCS1 and Tesla DC sessions against the simulated charger and compares three views of them:
 * the controller's states, the bench's measured output and the demand exchanged on the wire.
 * chargerWithSecc gives the basic scenario, a test changes the one property it is about, and
 * DcSessionBench is built from the result, so the scenario has to be complete before that. The
 * data-driven tests pair values on both sides of a limit, so that the limit itself is pinned down
 * and not just its existence.
 */
#include "workers/DcSessionBench.h"

#include "sim/SimDcOutput.h"
#include "sim/SimSlacPeer.h"

#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>

// CCS1 DC sessions end to end against the bench's own charger: the real
// power-line worker matches with the simulated SLAC peer, then talks to our
// SECC, whose answers come from the charger's output as the load box draws
// from it. Nothing is scripted on the charger's side but its scenario.
class tst_Ccs1DcOurSecc : public QObject
{
    Q_OBJECT

private slots:
    void sessionChargesAndStopsToIdle_data();
    void sessionChargesAndStopsToIdle();
    void chargerOrTestRefused_data();
    void chargerOrTestRefused();
    void rampingStartsAtFiveAmps();
    void preChargeFollowsTheSlew_data();
    void preChargeFollowsTheSlew();
    void outputSettlingShortOfTheTargetFails();
    void outputAsTheScenarioSets_data();
    void outputAsTheScenarioSets();
};

namespace {
// The load box is a parameter because its limits differ: the refusal rows test a lowest and a
// highest current for the Dornel5.
SimDromilScenario chargerWithSecc(const QString& loadBox = QStringLiteral("Dornel7"))
{
    SimDromilScenario scenario;
    scenario.dcCharger = true;
    scenario.peripheral = loadBox;
    return scenario;
}

// The states passed and the errors reported, for a failure's message.
QByteArray story(const DcSessionBench& rig)
{
    QStringList told;
    for (quint32 state : rig.session.statesPassed())
        told << QString::number(state);
    for (const ErrorCodeString& err : rig.session.errors())
        told << err.toString();
    return told.join(' ').toUtf8();
}

// The tolerance is relative to the expected value: 50 with 0.01 accepts 49.5 to 50.5. With an
// expected value of 0 only an exact 0 passes.
bool withinFraction(double value, double expected, double fraction)
{
    return std::abs(value - expected) <= fraction * std::abs(expected);
}
}

void tst_Ccs1DcOurSecc::sessionChargesAndStopsToIdle_data()
{
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QString>("loadBox");
    QTest::addColumn<int>("portType");

    QTest::newRow("DIN, Dornel7") << false << "Dornel7" << int(PortType::CCS1_DC);
    QTest::newRow("DIN, Dornel5") << false << "Dornel5" << int(PortType::CCS1_DC);
    QTest::newRow("ISO, Dornel7") << true << "Dornel7" << int(PortType::CCS1_DC);
    QTest::newRow("ISO, Dornel5") << true << "Dornel5" << int(PortType::CCS1_DC);
    // A Tesla DC port is expected to run through the same CCS1 DC states as the rows above.
    QTest::newRow("Tesla DC, ISO, Dornel5") << true << "Dornel5" << int(PortType::TESLA_DC);
}

void tst_Ccs1DcOurSecc::sessionChargesAndStopsToIdle()
{
    QFETCH(bool, iso);
    QFETCH(QString, loadBox);
    QFETCH(int, portType);

    // The bench and the test parameters are both told whether to speak ISO, and the two must
    // agree; the schema and protocol checks below follow from the same flag.
    DcSessionBench rig(chargerWithSecc(loadBox), iso, DcSessionBench::OurSecc);
    ChargeParameter param = DcSessionBench::dcParam(iso);
    param.portType = PortType::PORT_TYPE(portType);
    QVERIFY(rig.start(param));
    rig.session.setBattPercent(55);
    QVERIFY2(rig.stepUntilState(CCS::CCS1_DC_EVSE_CHARGING, 1500), story(rig));
    // The match must succeed at the first attempt, without a second SLAC run.
    QCOMPARE(rig.slacRuns, 1);
    QVERIFY(rig.session.bench.powerLine()->charger().matched());
    QCOMPARE(rig.session.bench.secc()->schema(), iso ? 1 : 0);

    // Charging: the load box draws the test current from the output, and
    // the charger reports what it delivers.
    QVERIFY(rig.stepUntil([&] { return withinFraction(rig.session.measured(SimDromilBench::ID), 50, 0.01); }, 100));
    // Some more steps after the current has settled, so that the charger's latest report carries
    // the settled values too.
    for (int i = 0; i < 5; ++i)
        rig.step();
    const QList<quint32> states = rig.session.statesPassed();
    QCOMPARE(states.first(), quint32(CCS::IDLE));
    // State numbers rise along the sequence, so a sorted list shows that the session never fell
    // back to an earlier step.
    QVERIFY(std::is_sorted(states.begin() + 1, states.end()));
    for (quint32 state = 18; state <= 39; ++state) {
        // The waits whose condition holds as they are entered last no tick.
        if (state != 19 && state != 20 && state != 31 && state != 33 && state != 36 && state != 37)
            QVERIFY2(states.contains(state), qPrintable(QString::number(state)));
    }
    QVERIFY2(rig.session.errors().isEmpty(), qPrintable(rig.session.errors().value(0).toString()));
    const ChargerControllerStatus charging = rig.session.status();
    QCOMPARE(charging.ccmState, CCS::CCS1_DC_EVSE_CHARGING);
    QCOMPARE(charging.protocolUsed, iso ? QStringLiteral("ISO 15118") : QStringLiteral("DIN 70121"));
    QCOMPARE(charging.actualTestCurrent, 50.0);
    const double drawn = rig.session.measured(SimDromilBench::ID);
    const SeccWireWatch::Demand reported = rig.lastDemand();
    QCOMPARE(reported.targetCurrent, 50.0);
    // The report is compared with the current actually drawn, not with the nominal 50 A, so it
    // must come from the output and not just repeat the request.
    QVERIFY2(withinFraction(reported.presentCurrent, drawn, 0.01),
             qPrintable(QStringLiteral("%1 A reported, %2 A drawn").arg(reported.presentCurrent).arg(drawn)));
    QVERIFY(withinFraction(reported.presentVoltage, rig.session.measured(SimDromilBench::VD), 0.01));

    QCOMPARE(rig.session.stopTest().errorCode, 0);
    QVERIFY(rig.stepUntilState(CCS::IDLE, 1500));
    QVERIFY(rig.session.errors().isEmpty());
    const QList<quint32> all = rig.session.statesPassed();
    const QList<quint32> windDown = all.mid(all.indexOf(39));
    // States 41, 44 and 47 are not demanded here. The list must still rise, except for its last
    // entry, the return to IDLE as 0, which is left out of the sort check.
    for (quint32 state : {39, 40, 42, 43, 45, 46, 48, 49, 50, 0})
        QVERIFY2(windDown.contains(state), qPrintable(QString::number(state)));
    QVERIFY(std::is_sorted(windDown.begin(), windDown.end() - 1));
    // The output is off and falling, the connector unlocked.
    QVERIFY(!rig.session.bench.dcOutput().delivering());
    QCOMPARE(rig.session.measured(SimDromilBench::ID), 0.0);
    QVERIFY(!rig.session.gfciRecord().gfciStatus.ccs1Locked);
}

void tst_Ccs1DcOurSecc::chargerOrTestRefused_data()
{
    QTest::addColumn<bool>("acPilot");
    QTest::addColumn<double>("chargerMaxVolts");
    QTest::addColumn<double>("chargerMaxAmps");
    QTest::addColumn<QString>("loadBox");
    QTest::addColumn<bool>("is800Vdc");
    QTest::addColumn<double>("testAmps");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    const QString ac = QStringLiteral("AC charger is detected. Wrong charger type.");
    const QString not800 = QStringLiteral("Charger is not capable of running 800V DC tests!");
    const QString above = QStringLiteral("Test current above 375A is not allowed for Dornel5 load box!");
    const QString below = QStringLiteral("Test current below 5A is not allowed for Dornel5 load box when doing DC tests!");
    // A code of 0 marks a test that must be accepted. The rows come in pairs around a limit: 849
    // and 850 V, 376 and 375 A, 4.9 and 5 A.
    QTest::newRow("16 % pilot") << true << 500.0 << 200.0 << "Dornel7" << false << 50.0 << 20000 << ac;
    QTest::newRow("800 V test, 849 V charger") << false << 849.0 << 200.0 << "Dornel7" << true << 50.0 << 20005 << not800;
    QTest::newRow("800 V test, 850 V charger") << false << 850.0 << 200.0 << "Dornel7" << true << 50.0 << 0 << QString();
    // The charger offers 400 A in this row and the next, so that the load box's limit decides and
    // not the charger's.
    QTest::newRow("Dornel5, 376 A") << false << 500.0 << 400.0 << "Dornel5" << false << 376.0 << 4 << above;
    QTest::newRow("Dornel5, 375 A") << false << 500.0 << 400.0 << "Dornel5" << false << 375.0 << 0 << QString();
    QTest::newRow("Dornel5, 4.9 A") << false << 500.0 << 200.0 << "Dornel5" << false << 4.9 << 4 << below;
    QTest::newRow("Dornel5, 5 A") << false << 500.0 << 200.0 << "Dornel5" << false << 5.0 << 0 << QString();
}

// Judged at the pilot (state 20) or on the charger's parameters (state 27):
// a refusal is an error there, before the connector is locked.
void tst_Ccs1DcOurSecc::chargerOrTestRefused()
{
    QFETCH(bool, acPilot);
    QFETCH(double, chargerMaxVolts);
    QFETCH(double, chargerMaxAmps);
    QFETCH(QString, loadBox);
    QFETCH(bool, is800Vdc);
    QFETCH(double, testAmps);
    QFETCH(int, code);
    QFETCH(QString, text);

    SimDromilScenario scenario = chargerWithSecc(loadBox);
    if (acPilot) {
        scenario.dcCharger = false;
        scenario.pilotDuty = 16;
        // A duration of 0 keeps the 16 % for good, so the pilot never turns into that of a DC
        // charger.
        scenario.pilotDutyMs = 0;
    }
    scenario.dcMaxVoltage = chargerMaxVolts;
    scenario.dcOfferAmps = chargerMaxAmps;
    DcSessionBench rig(scenario, false, DcSessionBench::OurSecc);
    ChargeParameter param = DcSessionBench::dcParam();
    param.is800Vdc = is800Vdc;
    param.targetCurrent = testAmps;
    QVERIFY(rig.start(param));
    // An accepted test has passed the judgement once it reaches the lock. Either of the two lock
    // states counts, as the first may be over by the time the state is looked at.
    QVERIFY(rig.stepUntil([&] {
        const CCS::CCM_STATE state = rig.session.status().ccmState;
        return state == CCS::TESTING_ERROR || state == CCS::CCS1_DC_EVSE_LOCK_CONNECTOR
               || state == CCS::CCS1_DC_EVSE_WAIT_CONNECTOR_LOCKED;
    }, 600));
    const ChargerControllerStatus status = rig.session.status();
    if (code == 0) {
        QVERIFY2(rig.session.errors().isEmpty(), qPrintable(rig.session.errors().value(0).toString()));
        // Accepted also means that the current was not cut down: 375 A and 5 A are kept exactly as
        // asked.
        QCOMPARE(status.actualTestCurrent, testAmps);
        return;
    }
    QCOMPARE(status.ccmState, CCS::TESTING_ERROR);
    QCOMPARE(status.lastKnownError.errorCode, code);
    QCOMPARE(status.lastKnownError.errorString, text);
    const QList<quint32> states = rig.session.statesPassed();
    QVERIFY(!states.contains(CCS::CCS1_DC_EVSE_LOCK_CONNECTOR));
    if (acPilot) {
        // At once: the first tick that sees the pilot in state B2; no link is tried.
        QCOMPARE(states.value(states.size() - 2), quint32(CCS::CCS1_DC_EVSE_START_WAIT_STATE_B2));
        QCOMPARE(rig.slacRuns, 0);
    }
}

void tst_Ccs1DcOurSecc::rampingStartsAtFiveAmps()
{
    SimDromilScenario scenario = chargerWithSecc(QStringLiteral("Dornel5"));
    // The charger's 200 A lie well above the 100 A target, so the 5 A at the start can come only
    // from the ramp.
    scenario.dcOfferAmps = 200;
    DcSessionBench rig(scenario, false, DcSessionBench::OurSecc);
    ChargeParameter param = DcSessionBench::dcParam();
    param.withRamping = true;
    param.targetCurrent = 100;
    QVERIFY(rig.start(param));
    QVERIFY(rig.stepUntilState(CCS::CCS1_DC_EVSE_CHARGING, 1500));
    const ChargerControllerStatus status = rig.session.status();
    // The target stays at 100 A while the current set now is the ramp's first step; the wire must
    // carry the latter.
    QCOMPARE(status.actualTestCurrent, 100.0);
    QCOMPARE(status.setTestCurrent, 5.0);
    rig.step();
    // The charger is asked for the ramp's first step on the wire.
    QVERIFY(rig.lastDemand().count >= 2);
    QCOMPARE(rig.lastDemand().targetCurrent, 5.0);
}

void tst_Ccs1DcOurSecc::preChargeFollowsTheSlew_data()
{
    QTest::addColumn<double>("voltsPerSecond");
    QTest::newRow("50 V/s") << 50.0;
    QTest::newRow("200 V/s") << 200.0;
}

// The power-line worker asks its pre-charge again, 250 ms apart, until the
// charger reports its output within 20 V of the target; the output rises
// toward it at its slew.
void tst_Ccs1DcOurSecc::preChargeFollowsTheSlew()
{
    QFETCH(double, voltsPerSecond);

    SimDromilScenario scenario = chargerWithSecc();
    scenario.preChargeSlew = voltsPerSecond;
    DcSessionBench rig(scenario, false, DcSessionBench::OurSecc);
    QVERIFY(rig.start(DcSessionBench::dcParam()));
    QVERIFY(rig.stepUntilState(CCS::CCS1_DC_EVSE_PLC_PRECHARGE, 1500));
    // The expected time below counts from 0 V, so the output must not have begun to rise yet.
    QCOMPARE(rig.session.measured(SimDromilBench::VD), 0.0);
    const qint64 from = rig.session.clock->nowMs();
    QVERIFY(rig.stepUntil([&] { return rig.session.status().ccmState != CCS::CCS1_DC_EVSE_PLC_PRECHARGE; }, 10));
    const double seconds = double(rig.session.clock->nowMs() - from) / 1000;
    // From 0 to 380 V takes 7.6 s at 50 V/s and 1.9 s at 200 V/s. The 0.4 s on top covers one
    // repeat of 250 ms and the length of a step.
    const double expected = (400 - 20) / voltsPerSecond;
    QVERIFY2(seconds >= expected && seconds <= expected + 0.4,
             qPrintable(QStringLiteral("%1 s to 380 V, %2 s expected").arg(seconds).arg(expected)));
    QVERIFY(rig.session.measured(SimDromilBench::VD) >= 380);
    QVERIFY(rig.session.errors().isEmpty());
}

// Two checks follow each other, the power-line worker's 20 V and the controller's 90 %, and this
// output passes the first and fails the second.
void tst_Ccs1DcOurSecc::outputSettlingShortOfTheTargetFails()
{
    SimDromilScenario scenario = chargerWithSecc();
    scenario.outputSettle = 0.89;
    DcSessionBench rig(scenario, false, DcSessionBench::OurSecc);
    // Low enough that 89 % is within the 20 V the power-line worker
    // accepts, and short of the 90 % the controller waits for.
    ChargeParameter param = DcSessionBench::dcParam();
    // At 150 V the output settles at 133.5 V: 16.5 V short, which the worker accepts, but below
    // the controller's 135 V. At 400 V it would stop at 356 V, 44 V short, and fail in the
    // worker's check already.
    param.preChargeVoltage = param.chargerVoltage = param.loadBoxVoltage = 150;
    QVERIFY(rig.start(param));
    QVERIFY(rig.stepUntilState(CCS::CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE, 1500));
    QVERIFY(rig.stepUntilState(CCS::TESTING_ERROR, 400));
    QCOMPARE(rig.session.status().lastKnownError.toString(), QStringLiteral("2: Failed to reach target pre-charge voltage"));
    QVERIFY(withinFraction(rig.session.measured(SimDromilBench::VD), 0.89 * 150, 0.01));
    // The controller asks for the pre-charge again just over every 2 s and gives up after eight
    // repeats; the gaps are checked between neighbours, hence the start at 1.
    const QList<qint64> repeats = rig.preChargeRepeats();
    QCOMPARE(repeats.size(), 8);
    for (int i = 1; i < repeats.size(); ++i) {
        const qint64 gap = repeats[i] - repeats[i - 1];
        QVERIFY2(gap > 2000 && gap <= 2200, qPrintable(QString::number(gap)));
    }
}

void tst_Ccs1DcOurSecc::outputAsTheScenarioSets_data()
{
    QTest::addColumn<double>("dcVoltage");
    QTest::addColumn<double>("dcMaxPower");
    QTest::addColumn<double>("vd");
    QTest::addColumn<double>("id");
    // A dcVoltage of 0 lets the output follow the voltage the vehicle asks for.
    QTest::newRow("the 400 V asked") << 0.0 << 100000.0 << 400.0 << 50.0;
    QTest::newRow("a voltage of its own") << 390.0 << 100000.0 << 390.0 << 50.0;
    // 10 kW at 400 V allows 25 A, half of what the load asks. At 390 V and 50 A the output gives
    // 19.5 kW, well within the 100 kW of the other rows.
    QTest::newRow("10 kW at most") << 0.0 << 10000.0 << 400.0 << 25.0;
}

// The scenario's charger as it delivers to a 50 A load at the vehicle's
// 400 V: at its own voltage when it has one, within its power.
void tst_Ccs1DcOurSecc::outputAsTheScenarioSets()
{
    QFETCH(double, dcVoltage);
    QFETCH(double, dcMaxPower);
    QFETCH(double, vd);
    QFETCH(double, id);

    SimDromilScenario scenario = chargerWithSecc();
    scenario.dcVoltage = dcVoltage;
    scenario.dcMaxPower = dcMaxPower;
    DcSessionBench rig(scenario, false, DcSessionBench::OurSecc);
    QVERIFY(rig.start(DcSessionBench::dcParam()));
    rig.session.setBattPercent(55);
    QVERIFY2(rig.stepUntilState(CCS::CCS1_DC_EVSE_CHARGING, 1500), story(rig));
    // The first current only shows that the load box has begun to draw; the twenty steps after it
    // let voltage and current settle before they are compared.
    QVERIFY(rig.stepUntil([&] { return rig.session.measured(SimDromilBench::ID) > 0; }, 100));
    for (int i = 0; i < 20; ++i)
        rig.step();
    // The session must keep charging even in the row where the charger delivers only half the
    // current asked for.
    QCOMPARE(rig.session.status().ccmState, CCS::CCS1_DC_EVSE_CHARGING);
    QCOMPARE(rig.session.measured(SimDromilBench::VD), vd);
    QCOMPARE(rig.session.measured(SimDromilBench::ID), id);
    // The charger has to report what it delivers, for instance 390 V and not the 400 V requested.
    QVERIFY(withinFraction(rig.lastDemand().presentVoltage, vd, 0.01));
    QVERIFY(withinFraction(rig.lastDemand().presentCurrent, id, 0.01));
}

ORVANE_TEST_GUILESS_MAIN(tst_Ccs1DcOurSecc)
#include "tst_Ccs1DcOurSecc.moc"
