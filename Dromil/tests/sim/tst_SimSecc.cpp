/*
 * Runs the vehicle's charge controller, EVCC, against a simulated DC charger, and checks both what
 * the vehicle is told and what the bench measures. SeccRig joins the two: it installs the
 * simulated platform, builds the bench and the EVCC, and its runTo leads a session from init to a
 * chosen step. SLAC runs in a thread of its own on the lockstep clock, while the session steps and
 * the output's slews follow a virtual clock that the tests advance. The platform factory is
 * process-wide, so one rig must be gone before the next is built.
 */
#include "sim/SimDromilBench.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "slac/LockstepClock.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"
#include "Projects/Dornel7MainApp/Dornel7Modes.h"
#include "Sim/SimClock.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimPlatformFactory.h"
#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/deviceDrivers/PlcUtils.h"
#include "sim/SimDcCharger.h"
#include "sim/SimDcOutput.h"
#include "sim/SimDornel7Commands.h"
#include "sim/SimLoadBox.h"
#include "sim/SimSecc.h"

#include <QFile>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
using Step = SimDcCharger::Step;

// At the 100 V/s slew of wholeSession one pause is worth 25 V, and the exact 4000 ms expected
// there depends on this value.
constexpr qint64 retryMs = 250;
// Ends a step that stays busy: 400 attempts with 399 pauses of 250 ms give up after 99.75 s of
// virtual time.
constexpr int maxAttempts = 400;

// The vehicle's side of a DC session against the bench's own SECC on the
// simulated platform: the SLAC run on a lockstep clock, the session and the
// charger's physics on the bench's virtual one, which the test moves
// between attempts as the power-line worker pauses.
struct SeccRig
{
    // The platform is installed before defaultOptions is called and the EVCC made, so whatever
    // either takes from the factory is simulated. Errors are kept in scenarioError and configured,
    // not reported, so a test has to check them itself.
    explicit SeccRig(QJsonObject scenarioJson)
    {
        QFile shipped(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/resources/plc/orvane_pev_config.ini");
        // If the file can't be opened, readAll gives nothing and an empty configuration is
        // written.
        configured = shipped.open(QIODevice::ReadOnly);
        root.writeFile("/tmp/plc/orvane_pev_config.ini", shipped.readAll());
        PlatformFactory::set(platform);
        // An explicit false stays, which is how silentUntilSlacMatched gets its AC charger.
        if (!scenarioJson.contains("dcCharger"))
            scenarioJson.insert("dcCharger", true);
        SimDromilScenario scenario;
        scenarioError = scenario.readJson(scenarioJson);
        bench.setScenario(scenario);
        bench.attachPowerLine(platform);
        // The link and the SLAC run share the Worker side, and the poll in startSlac gets the
        // Poller side, so all three keep to one time.
        platform->rawEthernet("eth1")->setClock(lockstep.shared(LockstepClock::Worker));
        SlacStarter::Options options = SlacStarter::defaultOptions();
        options.clock = lockstep.shared(LockstepClock::Poller);
        options.run.clock = lockstep.shared(LockstepClock::Worker);
        evcc = std::make_unique<EVCC>(options, nullptr, clock);
    }

    ~SeccRig()
    {
        // The EVCC goes while the simulated platform is still installed; the other members are
        // destroyed after this body.
        evcc.reset();
        PlatformFactory::set(nullptr);
    }

    SeccRig(const SeccRig&) = delete;
    SeccRig& operator=(const SeccRig&) = delete;

    ErrorCodeString slac()
    {
        // Makes the poll an active side. Otherwise the worker's time would run on alone while
        // startSlac is still polling.
        lockstep.enter();
        const ErrorCodeString result = evcc->startSlac();
        // Must come before the wait below: that wait spends real time, and a poller still entered
        // but not asleep would hold lockstep time still, so a run with a sleep left could not
        // finish.
        lockstep.leave();
        if (!QTest::qWaitFor([] { return PlcUtils::isFinished(); }, 10000))
            return ErrorCodeString(ERR_BUSY, QStringLiteral("the SLAC run did not finish"));
        return result;
    }

    // Asks again while the charger is busy, the worker's pause apart.
    template<class Ask>
    ErrorCodeString untilDone(Ask ask, int* attempts = nullptr)
    {
        // Counts from one, so attempts includes the final request. A failure ends the loop as well
        // as a success, and the clock does not move after the last attempt, so the bench can be
        // measured at the moment of that answer.
        for (int attempt = 1;; ++attempt) {
            const ErrorCodeString result = ask();
            if (attempts)
                *attempts = attempt;
            if (result.errorCode != ERR_BUSY || attempt >= maxAttempts)
                return result;
            clock->advance(retryMs);
        }
    }

    // One request of a step, as the power-line worker makes it.
    ErrorCodeString ask(Step step)
    {
        // Pre-charge and current demand both ask for preChargeVolts, so changing that field
        // changes both. Power delivery here is the start; a test that stops the charge calls the
        // EVCC directly.
        switch (step) {
        case Step::SessionSetup: return evcc->processSessionSetup();
        case Step::ServiceDiscovery: return evcc->processServiceDiscovery();
        case Step::PaymentSelection: return evcc->processServicePaymentSelection();
        case Step::Authorization: return evcc->processContractAuthentication();
        case Step::ChargeParameterDiscovery: return evcc->processChargeParameterDiscovery();
        case Step::CableCheck: return evcc->processCableCheck();
        case Step::PreCharge: return evcc->processPreCharge(preChargeVolts, 0);
        case Step::PowerDelivery: return evcc->processPowerDelivery(true);
        case Step::CurrentDemand: return evcc->processCurrentDemand(preChargeVolts, 25);
        case Step::WeldingDetection: return evcc->processWeldingDetection();
        case Step::SessionStop: return evcc->processSessionStop();
        }
        return ErrorCodeString();
    }

    // SLAC, discovery and handshake, then every step up to `last`, the busy
    // ones asked again; the first failure.
    ErrorCodeString runTo(Step last)
    {
        // Both DIN and ISO are offered, so the scenario's seccProtocol decides which one is
        // agreed.
        ErrorCodeString result = evcc->init(500, 200, 100000, true, true, false);
        if (result.errorCode == ERR_NONE)
            result = slac();
        if (result.errorCode == ERR_NONE)
            result = evcc->seccDiscovery();
        if (result.errorCode == ERR_NONE)
            result = evcc->processSupportedAppProtocol();
        // Walks the steps as numbers, so the Step values have to start at SessionSetup and follow
        // the session's order without gaps. A step still busy after maxAttempts ends the walk too.
        for (int step = 0; step <= int(last) && result.errorCode == ERR_NONE; ++step)
            result = untilDone([&] { return ask(Step(step)); });
        return result;
    }

    // The Dornel7 drawing `amps` from the DC output, as the serial worker sets it.
    bool loadDraws(double amps)
    {
        // The command goes straight to the simulated board without a serial line, and execute
        // works on a local copy of the board's state.
        BppFrame mode;
        mode.address = SimDromilBench::dornel7Address;
        mode.cmd0 = 104;
        mode.body = Dornel7ChargeParameter(DORNEL7_MODE_DC_400V, 400, float(amps)).toWire();
        SimMcBoardState state = bench.board(SimDromilBench::dornel7Address)->state();
        const SimMcAnswer answer = bench.dornel7().execute(mode, state);
        const bool taken = !answer.silent && answer.code == ERR_NONE;
        // Gives the box three of its steps to act on the command. The charger's time moves on by
        // the same amount, so a caller can't count on the clock standing still.
        clock->advance(3 * SimLoadBox::stepMs);
        return taken && bench.dornel7().dcDraw() > 0;
    }

    // Reads the inlet's side of the cable, which differs from bench.dcOutput() once the cable is
    // out.
    double measured(int channel) const { return bench.measurement().chanAvg[channel].dc; }
    SimDcCharger::Answer last() const { return bench.dcCharger().lastAnswer(); }

    ScratchRoot root;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    // The sides given out by shared() do not own this clock, so it is declared above the EVCC and
    // outlives it.
    LockstepClock lockstep{[] { return !PlcUtils::isFinished(); }};
    SimDromilBench bench{clock};
    std::unique_ptr<EVCC> evcc;
    ErrorCodeString scenarioError;
    bool configured = false;
    double preChargeVolts = 400;
};
}

// The simulated DC charger's communication controller, driven by its
// physics: the vehicle's controller runs whole sessions against it.
class tst_SimSecc : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a _data slot first and then the test of the same name once for each row. The
    // tests build a new rig per run, but the state behind PlcUtils is static, which is why slac()
    // waits for the run to end.
    void silentUntilSlacMatched_data();
    void silentUntilSlacMatched();
    void wholeSession_data();
    void wholeSession();
    void outputSettlesShortOfTheTarget();
    void unpluggedMidCharge();
    void scenarioAnswers_data();
    void scenarioAnswers();
    void brokenFramesAreDropped();
};

void tst_SimSecc::silentUntilSlacMatched_data()
{
    QTest::addColumn<bool>("dcCharger");
    QTest::addColumn<bool>("runSlac");
    QTest::addColumn<bool>("answers");

    // In the AC row SLAC still has to succeed, so the silence there comes from the missing DC
    // charger and not from a missing link.
    QTest::newRow("DC charger before SLAC") << true << false << false;
    QTest::newRow("DC charger after SLAC") << true << true << true;
    QTest::newRow("AC charger after SLAC") << false << true << false;
}

void tst_SimSecc::silentUntilSlacMatched()
{
    QFETCH(bool, dcCharger);
    QFETCH(bool, runSlac);
    QFETCH(bool, answers);

    SeccRig rig({{"dcCharger", dcCharger}});
    QVERIFY(rig.configured);
    QCOMPARE(rig.evcc->init(500, 200, 100000, true, true, false), ErrorCodeString());
    if (runSlac)
        QCOMPARE(rig.slac(), ErrorCodeString());
    QCOMPARE(rig.evcc->seccDiscovery().errorCode == ERR_NONE, answers);
    // The controller is also asked directly, past the vehicle's discovery: where it can't be
    // found, it must not accept a connection either.
    QCOMPARE(rig.bench.secc()->accept(QHostAddress("fe80::2"), SimSecc::tcpPort, 50000), answers);
}

void tst_SimSecc::wholeSession_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("schema");
    QTest::addColumn<double>("offerAmps");
    QTest::addColumn<double>("drawAmps");

    QTest::newRow("DIN") << "din" << int(EVCC::DIN_70121) << 200.0 << 25.0;
    QTest::newRow("ISO") << "iso" << int(EVCC::ISO1) << 200.0 << 25.0;
    QTest::newRow("ISO, small current") << "iso" << int(EVCC::ISO1) << 200.0 << 5.3;
    // With 20 A offered and 25 A asked of the box, the charger's limit sets the current expected
    // on ID.
    QTest::newRow("DIN, the box would draw past the charger's limit") << "din" << int(EVCC::DIN_70121) << 20.0 << 25.0;
}

void tst_SimSecc::wholeSession()
{
    QFETCH(QString, protocol);
    QFETCH(int, schema);
    QFETCH(double, offerAmps);
    QFETCH(double, drawAmps);

    // Used both as the scenario's settings and in the expected curves below, so the two stay in
    // step.
    constexpr qint64 cableCheckMs = 3000;
    constexpr double slew = 100;
    constexpr double fallSlew = 200;
    SeccRig rig({{"seccProtocol", protocol},
                 {"cableCheckMs", int(cableCheckMs)},
                 {"preChargeSlew", slew},
                 {"outputFallSlew", fallSlew},
                 {"dcOfferAmps", offerAmps},
                 {"dcMaxVoltage", 850},
                 {"authorizationBusy", 2},
                 {"parameterBusy", 1},
                 {"loadCurrentError", 0.004}});
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    QVERIFY(rig.configured);
    EVCC& evcc = *rig.evcc;

    // Handshake, session setup, discovery, payment, authorisation, parameters.
    QCOMPARE(rig.runTo(Step::SessionSetup), ErrorCodeString());
    QCOMPARE(evcc.getSchemaID(), schema);
    QCOMPARE(rig.bench.secc()->schema(), schema);
    QVERIFY(evcc.isInSession());
    QCOMPARE(evcc.processServiceDiscovery(), ErrorCodeString());
    QCOMPARE(evcc.getServiceID(), 1);
    QCOMPARE(evcc.processServicePaymentSelection(), ErrorCodeString());
    int attempts = 0;
    QCOMPARE(rig.untilDone([&] { return evcc.processContractAuthentication(); }, &attempts), ErrorCodeString());
    // authorizationBusy is 2, so two busy answers and the good one make three attempts.
    // parameterBusy 1 gives two below.
    QCOMPARE(attempts, 3);
    QCOMPARE(rig.untilDone([&] { return evcc.processChargeParameterDiscovery(); }, &attempts), ErrorCodeString());
    QCOMPARE(attempts, 2);
    QCOMPARE(evcc.getChargerStatus().liveMaxLimitVoltage, 850.0);
    QCOMPARE(evcc.getChargerStatus().liveMaxLimitCurrent, offerAmps);
    QCOMPARE(evcc.getChargerStatus().liveMaxLimitPower, 100000.0);

    // Cable check: Ongoing for the set time from its first request, then Finished.
    QCOMPARE(evcc.processCableCheck().errorCode, int(ERR_BUSY));
    const qint64 cableCheckFrom = rig.last().atMs;
    QCOMPARE(rig.untilDone([&] { return evcc.processCableCheck(); }), ErrorCodeString());
    const qint64 cableChecked = rig.last().atMs - cableCheckFrom;
    // The end is seen only when the vehicle asks, so it may show up to one pause late: 3000 to
    // 3249 ms pass.
    QVERIFY2(cableChecked >= cableCheckMs && cableChecked < cableCheckMs + retryMs, qPrintable(QString::number(cableChecked)));
    // The cable check leaves the inlet at 0 V, so the pre-charge ramp below starts from nothing.
    QCOMPARE(rig.measured(SimDromilBench::VD), 0.0);

    // Pre-charge: the output rises at the slew, every answer saying where it stands.
    qint64 preChargeFrom = -1;
    ErrorCodeString preCharged(ERR_BUSY, QString());
    for (int attempt = 0; attempt < 100 && preCharged.errorCode == ERR_BUSY; ++attempt) {
        preCharged = evcc.processPreCharge(400, 0);
        const SimDcCharger::Answer answer = rig.last();
        // The first answer fixes the start of the ramp and is expected at 0 V, the next, 250 ms
        // later, at 25 V, until qMin holds the curve at 400 V.
        if (preChargeFrom < 0)
            preChargeFrom = answer.atMs;
        const double expected = qMin(400.0, slew * double(answer.atMs - preChargeFrom) / 1000);
        QVERIFY2(qAbs(answer.presentVoltage - expected) < 1e-6, qPrintable(QString::number(answer.presentVoltage)));
        QCOMPARE(rig.measured(SimDromilBench::VD), answer.presentVoltage);
        // The clock moves after the checks, so VD is measured at the same instant as the answer it
        // is compared with.
        if (preCharged.errorCode == ERR_BUSY)
            rig.clock->advance(retryMs);
    }
    QCOMPARE(preCharged, ErrorCodeString());
    // Within 20 V of 400 V at 100 V/s from 3.8 s on: the attempt at 4 s (375 V at 3.75 s).
    QCOMPARE(rig.last().atMs - preChargeFrom, qint64(4000));
    // The ramp has just reached 400 V at 4 s; one more second shows that it stops there.
    rig.clock->advance(1000);
    QCOMPARE(rig.measured(SimDromilBench::VD), 400.0);
    QCOMPARE(rig.measured(SimDromilBench::ID), 0.0);

    // Charging: the present current is what the load box draws, up to the charger's limit.
    QVERIFY(rig.loadDraws(drawAmps));
    QCOMPARE(evcc.processPowerDelivery(true), ErrorCodeString());
    for (int demand = 0; demand < 3; ++demand) {
        QCOMPARE(evcc.processCurrentDemand(400, drawAmps), ErrorCodeString());
        const SimDcCharger::Answer answer = rig.last();
        // The expectation uses the box's actual draw and not drawAmps, as loadCurrentError lets
        // the two differ.
        const double drawn = qMin(offerAmps, rig.bench.dornel7().dcDraw());
        const double id = rig.measured(SimDromilBench::ID);
        QCOMPARE(id, drawn);
        // The tolerance is relative: about 0.05 A at 5.3 A but 0.25 A at 25 A, so the
        // small-current row is the strictest in amperes.
        QVERIFY2(qAbs(answer.presentCurrent - id) <= 0.01 * id,
                 qPrintable(QStringLiteral("%1 A told, %2 A on ID").arg(answer.presentCurrent).arg(id)));
        QCOMPARE(answer.presentVoltage, 400.0);
        QCOMPARE(evcc.getChargerStatus().liveMaxLimitCurrent, offerAmps);
        rig.clock->advance(100);
    }

    // Stop: no current at once, the output falls at its own slew.
    QCOMPARE(rig.untilDone([&] { return evcc.processPowerDelivery(false); }), ErrorCodeString());
    const qint64 stoppedAt = rig.last().atMs;
    QCOMPARE(rig.measured(SimDromilBench::ID), 0.0);
    rig.clock->advance(1000);
    QCOMPARE(rig.untilDone([&] { return evcc.processWeldingDetection(); }), ErrorCodeString());
    // The answer's own time goes into the curve, so busy repeats do no harm. Asked exactly 1 s
    // after the stop, it gives 400 - 200 * 1 = 200 V.
    const double expected = qMax(0.0, 400 - fallSlew * double(rig.last().atMs - stoppedAt) / 1000);
    QVERIFY2(qAbs(rig.last().presentVoltage - expected) < 0.1, qPrintable(QString::number(rig.last().presentVoltage)));
    QCOMPARE(rig.measured(SimDromilBench::VD), rig.bench.dcOutput().voltage());
    QCOMPARE(evcc.processSessionStop(), ErrorCodeString());
    QVERIFY(!evcc.isInSession());
    QCOMPARE(evcc.closeSockets(), ErrorCodeString());
    // Two seconds at 200 V/s are worth 400 V, enough to empty the output from wherever it stood.
    rig.clock->advance(2000);
    QCOMPARE(rig.measured(SimDromilBench::VD), 0.0);
}

// A charger that stops at 89 % of what it is asked: 89 V of a 100 V
// pre-charge is within the vehicle's 20 V, yet short of its 90 %.
void tst_SimSecc::outputSettlesShortOfTheTarget()
{
    SeccRig rig({{"outputSettle", 0.89}, {"preChargeSlew", 50}});
    QVERIFY(rig.configured);
    // Has to be set before runTo, as ask reads the field when it makes the request.
    rig.preChargeVolts = 100;
    QCOMPARE(rig.runTo(Step::PreCharge), ErrorCodeString());
    // At 50 V/s 89 V takes under 2 s, so after a minute the output has settled and is not just
    // passing through.
    rig.clock->advance(60000);
    QCOMPARE(rig.evcc->processPreCharge(100, 0), ErrorCodeString());
    QCOMPARE(rig.last().presentVoltage, 89.0);
    QCOMPARE(rig.measured(SimDromilBench::VD), 89.0);
    // Asked for 400 V it settles at 356 V and stays busy.
    QCOMPARE(rig.evcc->processPreCharge(400, 0).errorCode, int(ERR_BUSY));
    // The climb from 89 V to 356 V takes about 5.3 s. It ends 44 V short of 400 V, outside the 20
    // V allowed.
    rig.clock->advance(60000);
    QCOMPARE(rig.evcc->processPreCharge(400, 0), ErrorCodeString(ERR_BUSY, "EVSE is still adjusting voltage!"));
    QCOMPARE(rig.last().presentVoltage, 356.0);
}

// The cable out mid-charge: the inlet reads nothing at once, the charger's
// output falls, and the power-line link is gone until the next SLAC match.
void tst_SimSecc::unpluggedMidCharge()
{
    SeccRig rig({{"outputFallSlew", 200}});
    QVERIFY(rig.configured);
    QVERIFY(rig.loadDraws(25));
    QCOMPARE(rig.runTo(Step::CurrentDemand), ErrorCodeString());
    rig.clock->advance(10000);
    QCOMPARE(rig.measured(SimDromilBench::VD), 400.0);
    QVERIFY(rig.measured(SimDromilBench::ID) > 0);
    // Kept to show that the demand made with the cable out does not reach the charger.
    const int answered = rig.bench.dcCharger().answered();

    // A copy of the running scenario with one field changed goes back in, so the fall slew and the
    // other settings stay.
    SimDromilScenario unplugged = rig.bench.scenario();
    unplugged.plug = "unplugged";
    rig.bench.setScenario(unplugged);
    QCOMPARE(rig.measured(SimDromilBench::VD), 0.0);
    QCOMPARE(rig.measured(SimDromilBench::ID), 0.0);
    rig.clock->advance(1000);
    // The inlet already reads 0 V, but the charger's own output has fallen for just 1 s at 200
    // V/s.
    QCOMPARE(rig.bench.dcOutput().voltage(), 200.0);
    QVERIFY(rig.evcc->processCurrentDemand(400, 25).errorCode != ERR_NONE);
    QCOMPARE(rig.bench.dcCharger().answered(), answered);

    // Plugged again, a new session as the controller starts one finds the
    // charger only after a new match.
    unplugged.plug = "plugged";
    rig.bench.setScenario(unplugged);
    QCOMPARE(rig.evcc->closeSockets(), ErrorCodeString());
    QCOMPARE(rig.evcc->init(500, 200, 100000, true, true, false), ErrorCodeString());
    QVERIFY(rig.evcc->seccDiscovery().errorCode != ERR_NONE);
    // The failed discovery leaves its socket bound: the session winds down.
    QCOMPARE(rig.evcc->closeSockets(), ErrorCodeString());
    QCOMPARE(rig.evcc->init(500, 200, 100000, true, true, false), ErrorCodeString());
    QCOMPARE(rig.slac(), ErrorCodeString());
    const ErrorCodeString found = rig.evcc->seccDiscovery();
    QVERIFY2(found.errorCode == ERR_NONE, qPrintable(found.toString()));
}

void tst_SimSecc::scenarioAnswers_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    // The Step at which the error must show, or -1 for the handshake that comes before the steps.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    for (const QString& protocol : {QStringLiteral("din"), QStringLiteral("iso")}) {
        const QByteArray p = protocol.toLatin1() + ": ";
        QTest::newRow(p + "session setup FAILED")
            << QJsonObject{{"seccProtocol", protocol}, {"seccFailedAt", "SessionSetup"}} << int(Step::SessionSetup)
            << 2 << "Failed to get OK response!";
        QTest::newRow(p + "isolation invalid: pre-charge stays busy")
            << QJsonObject{{"seccProtocol", protocol}, {"seccIsolation", "Invalid"}} << int(Step::PreCharge) << 7
            << "EVSE isolation status is not valid!";
        QTest::newRow(p + "emergency shutdown at cable check")
            << QJsonObject{{"seccProtocol", protocol}, {"seccStatus", "EVSE_EmergencyShutdown"}}
            << int(Step::CableCheck) << 2 << "Charger has an emergency shutdown!";
        // seccStatusFrom holds the status back until the named step, as the test requires the
        // steps before it to succeed.
        QTest::newRow(p + "shut down once charging")
            << QJsonObject{{"seccProtocol", protocol}, {"seccStatus", "EVSE_Shutdown"}, {"seccStatusFrom", "CurrentDemand"}}
            << int(Step::CurrentDemand) << 2 << "Charger has shutdown!";
        QTest::newRow(p + "still monitoring isolation at power delivery")
            << QJsonObject{{"seccProtocol", protocol},
                           {"seccStatus", "EVSE_IsolationMonitoringActive"},
                           {"seccStatusFrom", "PowerDelivery"}}
            << int(Step::PowerDelivery) << 7 << "EVSE is still in isolation monitoring state!";
    }
    QTest::newRow("a protocol the vehicle does not offer") << QJsonObject{{"seccProtocol", "din"}} << -1 << 2
                                                           << "Failed to get OK_SuccessfulNegotiation response!";
}

void tst_SimSecc::scenarioAnswers()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(int, step);
    QFETCH(int, code);
    QFETCH(QString, text);

    SeccRig rig(scenario);
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    QVERIFY(rig.configured);
    // The handshake itself must fail here. runTo can't be used, as it offers both protocols and
    // would agree on DIN.
    if (step < 0) {
        // The vehicle offers ISO only.
        QCOMPARE(rig.evcc->init(500, 200, 100000, false, true, false), ErrorCodeString());
        QCOMPARE(rig.slac(), ErrorCodeString());
        QCOMPARE(rig.evcc->seccDiscovery(), ErrorCodeString());
        QCOMPARE(rig.evcc->processSupportedAppProtocol(), ErrorCodeString(code, text));
        return;
    }
    // No step comes before this one, so runTo itself has to return the error.
    if (step == 0) {
        QCOMPARE(rig.runTo(Step::SessionSetup), ErrorCodeString(code, text));
        return;
    }
    // Shows that the fault does not appear early: with the same scenario the preceding steps must
    // succeed.
    QCOMPARE(rig.runTo(Step(step - 1)), ErrorCodeString());
    QVERIFY(rig.loadDraws(25));
    // The step itself, asked again while busy as the worker asks it.
    QCOMPARE(rig.untilDone([&] { return rig.ask(Step(step)); }), ErrorCodeString(code, text));
}

// Bytes that are not a V2G transport frame are dropped, and what follows
// them is read afresh; a frame in pieces is answered once whole.
void tst_SimSecc::brokenFramesAreDropped()
{
    SeccRig rig({});
    QVERIFY(rig.configured);
    SimSecc& secc = *rig.bench.secc();
    // The bytes go straight into the controller, with no SLAC match and no socket between.
    QVERIFY(secc.receive(QByteArray::fromHex("0201800100000004deadbeef")).isEmpty());
    QVERIFY(secc.receive(QByteArray::fromHex("01fe8001ffffffff")).isEmpty());
    // The header alone gets no reply; the next call brings the two payload bytes it announces.
    QVERIFY(secc.receive(QByteArray::fromHex("01fe800100000002")).isEmpty());
    QVERIFY(secc.receive(QByteArray::fromHex("0000")).isEmpty()); // whole, but not a handshake
    QCOMPARE(rig.bench.dcCharger().answered(), 0);
    // This discovery request ends after its header, so the answer must carry no data.
    QVERIFY(secc.sdpAnswer(QByteArray::fromHex("01fe900000000002"), 49458).data.isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimSecc)
#include "tst_SimSecc.moc"
