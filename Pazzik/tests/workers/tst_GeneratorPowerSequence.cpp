/*
 * Steps GeneratorPowerSequence through power-on and power-off and checks the exact order of its
 * requests, then checks how AcquireRequest derives frequency and power pairs from a setup.
 * SequenceRig stands in for the workers: its lambdas write each request to a log and, while
 * answering is true, call back at once. A test reports the running setup with newWfgEngineSetup(),
 * starts a process and ticks it until idle. Comparing whole logs also catches extra requests, and
 * a simulated clock lets the timeout test run without real waiting.
 */
#include "workers/AcquireRequest.h"
#include "workers/GeneratorPowerSequence.h"
#include "workers/GeneratorSetupRules.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"
#include "Sim/SimClock.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// Each current gets the phase angle of its own voltage, so the load is purely active. With amps at
// 0 the angles stay set while the currents count as off.
WfgSetup threePhase(double volts, double amps)
{
    WfgSetup setup;
    setup.rmsVa = setup.rmsVb = setup.rmsVc = volts;
    setup.phaseVb = 240;
    setup.phaseVc = 120;
    setup.rmsIa = setup.rmsIb = setup.rmsIc = amps;
    setup.phaseIb = 240;
    setup.phaseIc = 120;
    return setup;
}

// The core's side: its copies, the requests written to a log as they go and
// answered at once (or never), and the engine's report given by the test.
struct SequenceRig
{
    // With the parallel limit at 150 V, 120 V runs on taps 111 and 240 V needs 000; the expected
    // logs below rest on this.
    SequenceRig()
    {
        status.activeService = Service::service_4_Wire_Wye().serviceName();
        status.meterForm = 9;
        config.parallelVoltageLimit = 150;
        config.synthType = PazzikConfig::ThreePhaseUnit;
        fixed.numExpectedSockets = 3;
        fixed.hasXfrmBoard = true;
        // The lambdas capture this, so the rig has to stay where it was constructed.
        GeneratorPowerSequence::Requests requests;
        requests.wfgPowerOn = [this](const WfgSetup& setup, const AmpXfrmState& taps, bool, bool, bool, bool,
                                     const eLambda& done) {
            // One line stands for the whole setup: volts of phase A and amps of phase B, the
            // phases in which the tests make their single-phase changes.
            log << QStringLiteral("on %1 V %2 A taps %3%4%5").arg(setup.rmsVa).arg(setup.rmsIb).arg(taps.spVA)
                       .arg(taps.spVB).arg(taps.spVC);
            // The answer arrives inside the request call itself, so the sequence must cope with
            // done running before its own call has returned.
            if (answering)
                done(ErrorCodeString());
        };
        requests.wfgPowerOff = [this](bool, const eLambda& done) {
            log << QStringLiteral("off");
            if (answering)
                done(ErrorCodeString());
        };
        requests.setMcDevicesNormalMode = [this](quint8 form, const currentModeFlags&, const currentModeFlags& bottom,
                                                 const AmpXfrmState& taps, const AuxXfrmState&, const eLambda& done) {
            // Of the two sets of current modes, the bottom one is logged, and of that just phase
            // B.
            log << QStringLiteral("modules form %1 taps %2%3%4 Ib mode %5").arg(form).arg(taps.spVA).arg(taps.spVB)
                       .arg(taps.spVC).arg(bottom.modeB);
            if (answering)
                done(ErrorCodeString());
        };
        requests.setMcDevicesFormNone = [this](const eLambda& done) {
            log << QStringLiteral("modules off");
            if (answering)
                done(ErrorCodeString());
        };
        // These two requests carry no callback, so the sequence cannot wait for them. The flags
        // appear in the log as 0 or 1.
        requests.metSetAdcsEnabled = [this](bool on) { log << QStringLiteral("adcs %1").arg(on); };
        requests.startAcquire = [this](const WfgSetup&, bool start) { log << QStringLiteral("acquire %1").arg(start); };
        // Device errors go to their own list, while internal errors go into the log among the
        // requests.
        requests.deviceError = [this](const ErrorCodeString& error) { errors << error; };
        requests.internalError = [this](const QString& text) { log << text; };
        // Built last, when each request has its lambda.
        sequence = std::make_unique<GeneratorPowerSequence>(status, config, fixed, rules, requests, clock);
    }

    // Ticks until both machines are idle, the engine reporting each setup
    // it was asked for once the request went out.
    void runToIdle(int maxTicks = 20)
    {
        // The tick limit makes a stuck sequence end in a failed log comparison instead of a hang.
        for (int tick = 0; tick < maxTicks && sequence->isBusy(); ++tick) {
            sequence->process();
            // The report follows process(), so a setup requested in this tick is confirmed in the
            // same tick. With answering off the engine stays silent too, and the sequence gets no
            // confirmation of any kind.
            if (answering)
                sequence->newWfgEngineSetup(sequence->targetSetup());
        }
    }

    PazzikStatus status;
    PazzikConfig config;
    PazzikFixedConfig fixed;
    WfgCalibration cal;
    GeneratorSetupRules rules{status, config, cal, nullptr};
    // Shared with the sequence, so a test can move time forward between ticks.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::unique_ptr<GeneratorPowerSequence> sequence;
    QStringList log;
    QVector<ErrorCodeString> errors;
    bool answering = true;
};
}

// The power sequences of the meter test board's core, with the workers'
// answers scripted.
class tst_GeneratorPowerSequence : public QObject
{
    Q_OBJECT

private slots:
    void tapChangeUnderVoltage_data();
    void tapChangeUnderVoltage();
    void currentOnlyChange();
    void currentPathChange();
    void powerOnWaitsForPowerOff();
    void unansweredRequestEnds_data();
    void unansweredRequestEnds();
    void invalidSubState();
    void acquireFundamental_data();
    void acquireFundamental();
    void acquirePairs();
};

// 120 V to 240 V on a bench whose parallel limit is 150 V: off, series taps,
// on. Without a transformer board one phase over the limit moves all three.
void tst_GeneratorPowerSequence::tapChangeUnderVoltage_data()
{
    QTest::addColumn<bool>("xfrmBoard");
    QTest::addColumn<bool>("onlyPhaseA");
    QTest::addColumn<QString>("taps");
    // A digit of 1 is a parallel tap, 0 a series tap. In the second row phase A goes to 240 V,
    // over the limit of 150 V, and B and C stay at 120 V, which gives 011; the third row has the
    // same voltages without the board and gives 000.
    QTest::newRow("transformer board, all phases") << true << false << "000";
    QTest::newRow("transformer board, phase A") << true << true << "011";
    QTest::newRow("no transformer board, phase A") << false << true << "000";
}

void tst_GeneratorPowerSequence::tapChangeUnderVoltage()
{
    QFETCH(bool, xfrmBoard);
    QFETCH(bool, onlyPhaseA);
    QFETCH(QString, taps);
    SequenceRig rig;
    rig.fixed.hasXfrmBoard = xfrmBoard;
    // Gives the sequence its starting point: 120 V is taken as already running, which is why the
    // log has to begin with "off".
    rig.sequence->newWfgEngineSetup(threePhase(120, 10));
    WfgSetup wanted = threePhase(onlyPhaseA ? 120 : 240, 10);
    // Phase A goes to 240 V in each row; with onlyPhaseA set, B and C keep the 120 V from the line
    // above.
    wanted.rmsVa = 240;
    rig.sequence->startWfgPowerOnProcess(QStringLiteral("ADV"), wanted, true, true);
    rig.runToIdle();
    // The order is the point here: power goes off before the taps move and returns only on the new
    // taps. This is the one test that passes true as the third argument, and its log ends with the
    // adcs and acquire requests.
    QCOMPARE(rig.log, QStringList({"off", "modules form 9 taps " + taps + " Ib mode 0",
                                   "on 240 V 10 A taps " + taps, "adcs 0", "adcs 1", "acquire 1"}));
    QVERIFY(rig.errors.isEmpty());
}

// Only the current's size changes: no module request at all.
void tst_GeneratorPowerSequence::currentOnlyChange()
{
    SequenceRig rig;
    rig.sequence->newWfgEngineSetup(threePhase(120, 10));
    rig.sequence->startWfgPowerOnProcess(QStringLiteral("ADV"), threePhase(120, 20), false, true);
    rig.runToIdle();
    // 10 A to 20 A on the same phases, with voltage and taps unchanged, needs a single request to
    // the generator.
    QCOMPARE(rig.log, QStringList({"on 120 V 20 A taps 111"}));
}

// Current switched on in phase B while A and C flow: the voltages alone
// first, then the modules, then the whole setup.
void tst_GeneratorPowerSequence::currentPathChange()
{
    SequenceRig rig;
    WfgSetup running = threePhase(120, 10);
    // Phase B starts without current, so the wanted 10 A there opens a new current path rather
    // than changing a size.
    running.rmsIb = 0;
    rig.sequence->newWfgEngineSetup(running);
    rig.sequence->startWfgPowerOnProcess(QStringLiteral("ADV"), threePhase(120, 10), false, true);
    rig.runToIdle();
    // The log prints the current of phase B, so the first line shows 0 A while the modules are
    // still to be switched, and 10 A follows after them.
    QCOMPARE(rig.log, QStringList({"on 120 V 0 A taps 111", "modules form 9 taps 111 Ib mode 0",
                                   "on 120 V 10 A taps 111"}));
}

void tst_GeneratorPowerSequence::powerOnWaitsForPowerOff()
{
    SequenceRig rig;
    rig.sequence->newWfgEngineSetup(threePhase(120, 10));
    rig.sequence->startWfgPowerOffProcess();
    // One tick sends "off", which is answered at once, and leaves the power-off machine at its
    // modules step, so the power-on below arrives in the middle of a power-off.
    rig.sequence->process();
    rig.sequence->startWfgPowerOnProcess(QStringLiteral("ADV"), threePhase(120, 5), false, true);
    // The new request must not disturb the running power-off.
    QCOMPARE(rig.sequence->powerOffSubState(), qint32(GeneratorPowerSequence::WOFF_SET_VRM_DEVICES));
    rig.runToIdle();
    QCOMPARE(rig.log.mid(0, 3), QStringList({"off", "modules off", "acquire 0"}));
    // The modules are requested again even though 120 V still means taps 111, because the
    // power-off has just switched them off.
    QCOMPARE(rig.log.mid(3), QStringList({"modules form 9 taps 111 Ib mode 0", "on 120 V 5 A taps 111"}));
}

// A request that is never answered ends the process with a device error
// once the bound has passed, and not before.
void tst_GeneratorPowerSequence::unansweredRequestEnds_data()
{
    QTest::addColumn<bool>("powerOff");
    QTest::newRow("power-on") << false;
    QTest::newRow("power-off") << true;
}

void tst_GeneratorPowerSequence::unansweredRequestEnds()
{
    QFETCH(bool, powerOff);
    SequenceRig rig;
    rig.answering = false;
    rig.sequence->setRequestBoundMs(5000);
    rig.status.operatingMode = PazzikStatus::PZ_MODE_DRIVE;
    if (powerOff)
        rig.sequence->startWfgPowerOffProcess();
    else
        rig.sequence->startWfgPowerOnProcess(QStringLiteral("ADV"), threePhase(120, 5), false, true);
    // This tick sends the request and starts the wait. At exactly 5000 ms the bound still holds;
    // at 5001 ms the process gives up with one error and goes idle, so later requests are not
    // blocked.
    rig.sequence->process();
    rig.clock->advance(5000);
    rig.sequence->process();
    QVERIFY(rig.errors.isEmpty());
    QVERIFY(rig.sequence->isBusy());
    rig.clock->advance(1);
    rig.sequence->process();
    QCOMPARE(rig.errors.size(), 1);
    QCOMPARE(rig.errors.first().errorCode, int(ERR_TIMEOUT));
    QVERIFY(!rig.sequence->isBusy());
}

void tst_GeneratorPowerSequence::invalidSubState()
{
    SequenceRig rig;
    // 9 matches none of the power-on steps. The sequence has to report it and go idle, or it would
    // stay busy for good.
    rig.sequence->setPowerOnSubState(9);
    rig.sequence->process();
    QCOMPARE(rig.log, QStringList({"Internal error! Unknown power on state!"}));
    QVERIFY(!rig.sequence->isBusy());
}

void tst_GeneratorPowerSequence::acquireFundamental_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<double>("perSecond");
    // The limit of 55 Hz itself counts as 60 Hz, and 54.9 Hz falls to 50 Hz. The expected rate is
    // a quarter of the fundamental: 60 / 4 = 15 and 50 / 4 = 12.5 per second.
    QTest::newRow("55 Hz") << 55.0 << 60.0 << 15.0;
    QTest::newRow("54.9 Hz") << 54.9 << 50.0 << 12.5;
    QTest::newRow("50 Hz") << 50.0 << 50.0 << 12.5;
}

void tst_GeneratorPowerSequence::acquireFundamental()
{
    QFETCH(double, frequency);
    QFETCH(double, fundamental);
    QFETCH(double, perSecond);
    WfgSetup setup = threePhase(120, 5);
    setup.frequency = frequency;
    const MetAcquire acquire = AcquireRequest::build(9, QStringLiteral("Ludran4"), PazzikConfig(), setup, 0, 0);
    QCOMPARE(acquire.fundamentalFrequency, fundamental);
    QCOMPARE(AcquireRequest::expectedFdsPerSecond(acquire), perSecond);
}

// Channels the setup leaves off leave the pairs: Ia and Va alone keep pair
// A; no current at all falls back to Va/Ia in pair 0.
void tst_GeneratorPowerSequence::acquirePairs()
{
    // Channels not set here have zero rms, so pairs B and C have nothing to measure and must come
    // out disabled.
    WfgSetup onlyA;
    onlyA.rmsVa = 120;
    onlyA.rmsIa = 5;
    const MetAcquire a = AcquireRequest::build(9, QStringLiteral("Ludran4"), PazzikConfig(), onlyA, 0, 0);
    QVERIFY(a.powerPair[0].ena);
    QVERIFY(!a.powerPair[1].ena);
    QVERIFY(!a.powerPair[2].ena);
    QCOMPARE(a.referencePowPair, 0);
    QCOMPARE(a.referenceChannel, 0);

    // Voltage on all phases but no current would leave no pair at all. Pair 0 is enabled as the
    // fallback with voltage channel 0 and current channel 3, the first of the currents, and no
    // second voltage.
    WfgSetup noCurrent = threePhase(120, 0);
    const MetAcquire none = AcquireRequest::build(9, QStringLiteral("Ludran4"), PazzikConfig(), noCurrent, 0, 0);
    QVERIFY(none.powerPair[0].ena);
    QCOMPARE(none.powerPair[0].v1, 0);
    QCOMPARE(none.powerPair[0].i1, 3);
    QCOMPARE(none.powerPair[0].v2, AcquireRequest::noChannel);
    QVERIFY(!none.powerPair[1].ena);

    // With everything off the frequency comes from the configuration's default, and pair 0 remains
    // the reference.
    const MetAcquire idle = AcquireRequest::build(9, QStringLiteral("Ludran4"), PazzikConfig(), WfgSetup(), 0, 0);
    QCOMPARE(idle.fundamentalFrequency, PazzikConfig().defaultFrequency);
    QCOMPARE(idle.referencePowPair, 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_GeneratorPowerSequence)
#include "tst_GeneratorPowerSequence.moc"
