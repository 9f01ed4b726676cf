/*
 * Runs a timed or energy-limited charge through the load box and grades it, one step per process()
 * call. The path initialises the peripheral, starts charging, monitors until a target is reached,
 * then stops the charger and after it the peripheral. During monitoring, samples build up in the
 * run state's statistics, and finalValues() turns them into the averages that grade() assesses.
 * Commands go out on a step's first tick with callbacks that advance the machine, while waiting
 * steps poll the controller states. A skip joins the stopping steps at the point that matches what
 * was started.
 */
#include "workers/sequencer/LoadTestProcedure.h"

#include "workers/sequencer/EvseLiveReadings.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/EvseStartChecks.h"
#include "workers/sequencer/I_EvseBench.h"

#include <algorithm>
#include <cmath>

using S = DromilStatus;

namespace {
// A share of the vehicle's charge, a whole number; 0 without a target.
qint64 battShare(double done, double target)
{
    // Maps progress onto the range from 20 to 80: half of the target gives 20 + 0.5 * 60 = 50, and
    // the full target gives 80. The zero target is caught first because it would be a division by
    // zero.
    return target > 0 ? qint64(20 + done / target * 60) : 0;
}
}

LoadTestProcedure::LoadTestProcedure(I_EvseBench& bench, EvseRunControl& control)
    : EvseTestProcedure(bench, control), ramp(bench, control)
{
}

ChargeParameter LoadTestProcedure::chargeParameter(const TestSetup& setup, const EvseTestResult& result,
                                                   PortType::PORT_TYPE portType, bool dornel5,
                                                   const DromilPreferences& prefs)
{
    ChargeParameter param;
    param.portType = portType;
    param.testName = setup.evseSimTestName;
    param.targetCurrent = setup.evseSimTargetCurrent;
    param.testTime = qint32(setup.evseSimTargetSeconds);
    // These two port types share one charging profile and are the ones for which the protocol
    // choices are passed on. Other ports keep the defaults of ChargeParameter for those three
    // fields.
    const bool dcCombo = portType == PortType::CCS1_DC || portType == PortType::TESLA_DC;
    if (dcCombo) {
        param.withDin70121 = prefs.includeDin70121;
        param.withIso15118_2 = prefs.includeIso15118_2;
        param.withIso15118_20 = prefs.includeIso15118_20;
    }
    const auto set = [&param](double pre, double box, double charger, bool is800, bool ramping, double evV,
                              double evA, double evW) {
        param.preChargeVoltage = pre;
        param.loadBoxVoltage = box;
        param.chargerVoltage = charger;
        param.is800Vdc = is800;
        param.withRamping = ramping;
        param.evMaxVoltage = evV;
        param.evMaxCurrent = evA;
        param.evMaxPower = evW;
    };
    // The first matching branch wins, so the 800 V case must stand before the general Dornel5 one.
    // Without that board the 800 V flag of the result is not looked at, and the limits drop to 30
    // A and 14000 W. AC ports match no branch and keep the defaults.
    if (dcCombo && dornel5 && result.simIs800Vdc)
        set(700, 720, 820, true, true, 850, 200, 170000);
    else if (dcCombo && dornel5)
        set(350, 360, 420, false, true, 450, 400, 180000);
    else if (dcCombo)
        set(375, 400, 400, false, false, 450, 30, 14000);
    else if (portType == PortType::CHADEMO && dornel5)
        set(360, 360, 380, false, true, 450, 400, 180000);
    else if (portType == PortType::CHADEMO)
        set(360, 360, 380, false, false, 450, 30, 14000);
    return param;
}

qint32 LoadTestProcedure::battPercent(const EvseTestResult& result)
{
    // The target that is further along decides. With 2500 of 10000 Wh the share is 35, with 30 of
    // 60 s it is 50, so 50 is reported. The clamp lifts the 0 of a missing target to 20 and holds
    // an overshoot at 80.
    const qint64 larger = std::max(battShare(result.measuredEnergy, result.simTargetEnergy),
                                   battShare(result.seconds, result.simTargetSeconds));
    return qint32(std::clamp<qint64>(larger, 20, 80));
}

qint32 LoadTestProcedure::windDownTarget() const
{
    // Before charging is requested there is just the peripheral to stop; from the start request
    // on, the charger must be stopped first, and that path reaches the peripheral stop by itself.
    // Steps already stopping or grading return -1 and run on.
    switch (control.run().subState) {
    case LOAD_TEST_INIT:
        return LOAD_TEST_END;
    case LOAD_TEST_TELL_SCM_TO_PERIF_INIT:
    case LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT:
        return LOAD_TEST_TELL_SCM_TO_PERIF_STOP;
    case LOAD_TEST_TELL_CCM_TO_START_CHARGING:
    case LOAD_TEST_WAIT_CCM_TO_FINISH_START_CHARGING:
    case LOAD_TEST_MONITOR_THE_CHARGING:
        return LOAD_TEST_TELL_CCM_TO_STOP_CHARGING;
    default:
        return -1;
    }
}

void LoadTestProcedure::process()
{
    if (windDown(windDownTarget()))
        return;
    const bool dc = dcPort();
    // From GET_TEST_RESULT on, these fields hold the averages set by finalValues(), which a live
    // reading would overwrite. The comparison relies on the enum keeping the measuring and
    // stopping steps below that value.
    if (run().subState < LOAD_TEST_GET_TEST_RESULT) {
        const EvseLiveReadings live(status(), bench.preferences().showInstValues, dc);
        result().avgVoltage = live.voltage;
        result().avgCurrent = live.current;
        result().avgPower = live.power;
        result().powerFactor = live.powerFactor;
    }
    switch (run().subState) {
    case LOAD_TEST_INIT:
        init();
        break;
    case LOAD_TEST_TELL_SCM_TO_PERIF_INIT:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        if (firstTick())
            bench.perifInit(status().portInfo.portType, startAnswer(LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT));
        break;
    case LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        // The charger is started once the load box controller waits for the test, so the load is
        // ready before any charge is requested.
        if (!control.failed(perifInitChecks()) && bench.perif().isInWaitTest())
            goTo(LOAD_TEST_TELL_CCM_TO_START_CHARGING);
        break;
    case LOAD_TEST_TELL_CCM_TO_START_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        if (firstTick()) {
            bench.setAndStartAcquire(dc, true);
            bench.ccmStartTest(chargeParameter(setup(), result(), status().portInfo.portType,
                                               bench.fixedConfiguration().hasDornel5BoardConnected(),
                                               bench.preferences()),
                               startAnswer(LOAD_TEST_WAIT_CCM_TO_FINISH_START_CHARGING));
        }
        break;
    case LOAD_TEST_WAIT_CCM_TO_FINISH_START_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        if (!control.failed(chargingChecks()) && bench.ccm().isCharging())
            goTo(LOAD_TEST_MONITOR_THE_CHARGING);
        break;
    case LOAD_TEST_MONITOR_THE_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        if (!control.failed(chargingChecks()))
            monitor();
        break;
    case LOAD_TEST_TELL_CCM_TO_STOP_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        if (firstTick())
            bench.ccmStopTest(anyAnswer(LOAD_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING));
        break;
    case LOAD_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        // Acquisition runs until the charger is idle, and the load box is released after that, so
        // the load is not taken away from a charger that is still delivering.
        if (bench.ccm().isInIdleState()) {
            bench.stopAcquire();
            goTo(LOAD_TEST_TELL_SCM_TO_PERIF_STOP);
        }
        break;
    case LOAD_TEST_TELL_SCM_TO_PERIF_STOP:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        if (firstTick())
            bench.perifStop(anyAnswer(LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_STOP));
        break;
    case LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_STOP:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        // Scanning counts as stopped too, so a load box unplugged meanwhile does not hold the
        // machine in this step.
        if (bench.perif().isInMonitoringState() || bench.perif().isInScanningState())
            goTo(run().skipTestFlg && !run().testIsValid ? LOAD_TEST_END : LOAD_TEST_GET_TEST_RESULT);
        break;
    case LOAD_TEST_GET_TEST_RESULT:
        result().testStatus = QStringLiteral("Getting test result");
        finalValues();
        goTo(LOAD_TEST_ASSESS_TEST_RESULT);
        break;
    case LOAD_TEST_ASSESS_TEST_RESULT:
        result().testStatus = QStringLiteral("Assessing test result values");
        grade();
        goTo(LOAD_TEST_END);
        break;
    case LOAD_TEST_END:
        control.saveActiveTestResultAndGoToNextTest();
        break;
    default:
        invalidStep();
        break;
    }
}

void LoadTestProcedure::init()
{
    if (firstTick())
        result().testStatus = QStringLiteral("Initializing Test");
    if (control.failed(EvseStartChecks::controllerAndGfciBoard(bench))
        || control.failed(EvseStartChecks::loadBoxAndLine(bench, dcPort())))
        return;
    // The run state is reset and the boards recorded only after both checks pass, since the later
    // steps compare against those boards.
    run().beginCharge();
    run().boards.remember(bench);
    // Starts from the price of the last graded test; the value is replaced when this test is
    // graded.
    result().pricePerKWh = status().lastUnitPriceUsed;
    goTo(LOAD_TEST_TELL_SCM_TO_PERIF_INIT);
}

EvseCheck LoadTestProcedure::perifInitChecks()
{
    // The charger has not been asked to start yet, so it must still be idle here, the reverse of
    // chargingChecks().
    if (!bench.ccm().isInIdleState())
        return EvseCheck::cancelSequence(QStringLiteral("Charger controller is in the wrong state. Please restart the unit."));
    if (bench.gfci().isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot start a test."));
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (!bench.gfci().isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    if (bench.perif().isInScanningState())
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
    // Once initialisation was accepted, a return to monitoring means the peripheral dropped out of
    // the test, although init() required that same state.
    if (bench.perif().isInMonitoringState())
        return EvseCheck::cancelTest(
            ERR_WRONG_STATE, QStringLiteral("Unit's peripheral controller suddenly goes to idle mode. Please restart the test."));
    return run().boards.perifCheck(bench, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
}

EvseCheck LoadTestProcedure::chargingChecks()
{
    if (bench.ccm().isInIdleState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Charger controller suddenly goes to idle mode. Please restart the test."));
    // The waiting and the monitoring step share these checks, so the step chooses between a
    // message about starting and one about continuing.
    if (bench.gfci().isInScanningState())
        return EvseCheck::cancelSequence(run().subState == LOAD_TEST_MONITOR_THE_CHARGING
                                             ? QStringLiteral("GFCI board was disconnected. Cannot continue with the test.")
                                             : QStringLiteral("GFCI board was disconnected. Cannot start a test."));
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (!bench.gfci().isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    if (bench.perif().isInScanningState())
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
    if (bench.perif().isInMonitoringState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Peripheral controller suddenly goes to idle mode. Please restart the test."));
    return run().boards.perifCheck(bench, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
}

void LoadTestProcedure::copyControllerValues()
{
    const ChargerControllerStatus& ccm = bench.ccm();
    EvseTestResult& r = result();
    r.evseMaxCurrent = ccm.maxCurrentLimit;
    r.evseMaxVoltage = ccm.maxVoltageLimit;
    r.liveMaxCurrent = ccm.maxAvailCurrent;
    r.liveMaxVoltage = ccm.maxAvailVoltage;
    r.protocolUsed = ccm.protocolUsed;
    // On this port the charger itself reports price, energy and sale; for the others grade() uses
    // the operator's replies.
    if (status().portInfo.portType == PortType::TESLA_AC) {
        r.pricePerKWh = ccm.pricePerKWh;
        r.evseEnergyReading = roundEnergy(ccm.evseEnergyReading);
        r.evseSalesAmount = ccm.evseSalesAmount;
    }
}

void LoadTestProcedure::sample()
{
    const bool dc = dcPort();
    const MetTdPower& pair = status().metResultsTd.powerInst[0];
    const double voltage = dc ? pair.vDc : pair.vAcRms;
    const double current = dc ? pair.iDc : pair.iAcRms;
    // Voltage has its own floor, separate from current, so a live line that carries no load still
    // adds to the voltage average but not to the power.
    if (voltage >= EvseLiveReadings::voltageFloor)
        run().statsVoltage.computeStats(voltage);
    // Power and power factor are gated by current, so pauses without load do not pull their
    // averages towards zero. The floor differs between AC and DC.
    if (current >= EvseLiveReadings::currentFloor(dc)) {
        run().statsCurrent.computeStats(current);
        run().statsPower.computeStats(pair.trueRealPower);
        // A DC line has no power factor; the live reading shows 0 there too.
        if (!dc)
            run().statsPowerFactor.computeStats(pair.pf);
    }
}

double LoadTestProcedure::measuredEnergyNow()
{
    const MetTdPowerSummary& summary = status().metResultsTd.powerSum[0];
    const double energy = roundEnergy(dcPort() ? summary.trueRealEnergy : summary.realEnergy);
    // A small negative reading counts as no energy, so the target comparison and the result never
    // see a value below zero.
    return energy < 0 ? 0 : energy;
}

double LoadTestProcedure::countedSeconds(double summarySeconds)
{
    // Time runs from the moment monitor() saw the load current come up. If the summary stood at
    // 14.2 s then and is at 74.5 s now, 60.3 s have counted; with a Dornel7 board and a target of
    // 60 this is reported as 60.
    double seconds = summarySeconds - run().currentStartTimeStamp;
    const double target = result().simTargetSeconds;
    if (bench.fixedConfiguration().hasDornel7BoardConnected() && target != 0)
        seconds = std::min(seconds, target);
    return seconds;
}

bool LoadTestProcedure::targetReached()
{
    const EvseTestResult& r = result();
    // Either target ends the charge, and one that is zero is ignored. The energy side compares the
    // total including what flowed before the clock started, while the seconds leave that time out.
    return (r.simTargetSeconds > 0 && r.simTargetSeconds <= r.seconds)
        || (r.simTargetEnergy > 0 && r.simTargetEnergy <= r.measuredEnergy);
}

void LoadTestProcedure::monitor()
{
    // Samples and energy are taken before the target is judged, so the tick that ends the charge
    // is still part of the averages.
    copyControllerValues();
    sample();
    EvseTestResult& r = result();
    EvseRunState& state = run();
    r.measuredEnergy = measuredEnergyNow();
    const double summarySeconds = status().metResultsTd.powerSum[0].seconds;
    const double actual = bench.ccm().actualTestCurrent;
    // The clock starts when the live current is at 80% of the requested current or within 2 A of
    // it, whichever is lower. At 30 A that is 24 A; at 6 A it is 4 A rather than 4.8 A. The flag
    // makes this happen once, so a later dip in current does not restart the time.
    if (!state.showTestTimeAndEnergyFlg && (r.avgCurrent >= 0.8 * actual || r.avgCurrent >= actual - 2)) {
        state.showTestTimeAndEnergyFlg = true;
        state.currentStartTimeStamp = summarySeconds;
        r.measuredPreTestEnergy = r.measuredEnergy;
    }
    r.seconds = state.showTestTimeAndEnergyFlg ? countedSeconds(summarySeconds) : 0;
    // Energy from before the clock started is taken off: 540 Wh in total with 40 Wh at the start
    // leaves 500 Wh for the test.
    r.measuredTestEnergy = state.showTestTimeAndEnergyFlg ? r.measuredEnergy - r.measuredPreTestEnergy : 0;
    const PortType::PORT_TYPE type = status().portInfo.portType;
    if (type == PortType::CCS1_DC || type == PortType::TESLA_DC || type == PortType::CHADEMO) {
        // Needs the seconds and energy written just above, so it must stay after them.
        bench.ccmSetBattPercent(battPercent(r));
        if (bench.fixedConfiguration().hasDornel5BoardConnected()) {
            // With this board the ramp takes over the decision to stop: it receives the target
            // test and the step to go to, and the plain check below is bypassed.
            ramp.process([this] { return targetReached(); }, LOAD_TEST_TELL_CCM_TO_STOP_CHARGING);
            return;
        }
    }
    if (targetReached()) {
        // Marks the charge as complete, which later lets the result be graded even if the operator
        // skips during the stopping steps.
        state.testIsValid = true;
        goTo(LOAD_TEST_TELL_CCM_TO_STOP_CHARGING);
    }
}

void LoadTestProcedure::finalValues()
{
    EvseTestResult& r = result();
    // Replaces the live readings with averages over the samples that passed the floors in
    // sample().
    r.avgVoltage = run().statsVoltage.getAvg();
    r.avgCurrent = run().statsCurrent.getAvg();
    r.avgPower = run().statsPower.getAvg();
    r.powerFactor = run().statsPowerFactor.getAvg();
    r.seconds = countedSeconds(status().metResultsTd.powerSum[0].seconds);
    r.measuredEnergy = measuredEnergyNow();
    // The operator is asked for the charger's displayed values. grade() reads the replies from the
    // run state, so they must be there before the assess step runs.
    if (status().portInfo.portType != PortType::TESLA_AC)
        bench.setWaitState(S::EV_WAIT_FOR_TEST_RESULT_REPLY, QString());
}

void LoadTestProcedure::grade()
{
    EvseTestResult& r = result();
    if (status().portInfo.portType == PortType::TESLA_AC) {
        const ChargerControllerStatus& ccm = bench.ccm();
        // Read again after the charge, since the controller's figures may have moved on since the
        // last monitoring tick.
        r.pricePerKWh = ccm.pricePerKWh;
        r.evseEnergyReading = roundEnergy(ccm.evseEnergyReading);
        r.evseSalesAmount = ccm.evseSalesAmount;
    } else {
        r.pricePerKWh = run().unitPriceReply;
        // The reply is in kWh while results are kept in Wh: 1.5 becomes 1500 before rounding.
        r.evseEnergyReading = roundEnergy(run().kwhDelReply * 1000);
        r.evseSalesAmount = run().totalSaleReply;
    }
    // Assessment comes last, once price, energy and sale are filled in for either kind of port.
    r.calculateAndAssessLoadResult();
    // Kept in the status so that init() can offer it as the starting price of the next load test.
    status().lastUnitPriceUsed = r.pricePerKWh;
}
