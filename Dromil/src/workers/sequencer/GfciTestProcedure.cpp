/*
 * Runs the ground-fault trip test as a state machine, one step per process() call. The normal path
 * checks the bench, starts charging, enables the board's own test, waits for it to end, then
 * undoes both in reverse order before grading. Requests are sent on a step's first tick and their
 * callbacks move the machine on; the waiting steps poll the controller and board status instead. A
 * skip enters the same stopping steps part-way and ends without a grade.
 */
#include "workers/sequencer/GfciTestProcedure.h"

#include "workers/sequencer/EvseLiveReadings.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/EvseStartChecks.h"
#include "workers/sequencer/I_EvseBench.h"

qint32 GfciTestProcedure::windDownTarget() const
{
    // The target depends on how much may already have been started. A start request counts as
    // started even before its answer arrives, so its own step already leads to the matching stop.
    // The stopping steps give -1 because they are undoing things already, and a jump would repeat
    // or omit work.
    switch (control.run().subState) {
    case GFCI_TEST_INIT:
        return GFCI_TEST_END;
    case GFCI_TEST_TELL_CCM_TO_START_CHARGING:
    case GFCI_TEST_WAIT_CCM_TO_FINISH_START_CHARGING:
        return GFCI_TEST_TELL_CCM_TO_STOP_CHARGING;
    case GFCI_TEST_TELL_SCM_TO_START_GFCI_TEST:
    case GFCI_TEST_RUNNING:
        return GFCI_TEST_TELL_SCM_TO_STOP_GFCI_TEST;
    default:
        return -1;
    }
}

void GfciTestProcedure::process()
{
    if (windDown(windDownTarget()))
        return;
    // Live values stop being copied once the charger is idle again, because setResult() then
    // writes the final voltage and current into the same two fields. The current shown here is the
    // board's ground-fault reading, not the load current.
    if (run().subState <= GFCI_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING) {
        const EvseLiveReadings live(status(), bench.preferences().showInstValues, false);
        result().avgVoltage = live.voltage;
        result().avgCurrent = status().gfciStatus.measuredGfAmps;
    }
    switch (run().subState) {
    case GFCI_TEST_INIT:
        init();
        break;
    case GFCI_TEST_TELL_CCM_TO_START_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        if (firstTick()) {
            // Acquisition starts before the charge request, so readings are already coming in
            // while the charger starts up.
            bench.setAndStartAcquire(false, true);
            ChargeParameter param;
            param.portType = status().portInfo.portType;
            param.testName = setup().evseSimTestName;
            param.targetCurrent = setup().evseSimTargetCurrent;
            bench.ccmStartTest(param, startAnswer(GFCI_TEST_WAIT_CCM_TO_FINISH_START_CHARGING));
        }
        break;
    case GFCI_TEST_WAIT_CCM_TO_FINISH_START_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        // The checks run first on each tick, so a lost board or load box is reported even if the
        // controller already says it is charging.
        if (!control.failed(startChargingChecks()) && bench.ccm().isCharging())
            goTo(GFCI_TEST_TELL_SCM_TO_START_GFCI_TEST);
        break;
    case GFCI_TEST_TELL_SCM_TO_START_GFCI_TEST:
        result().testStatus = QStringLiteral("Starting GFCI Test");
        if (firstTick())
            bench.gfciSetGfciTestingEnable(true, startAnswer(GFCI_TEST_RUNNING));
        break;
    case GFCI_TEST_RUNNING: {
        result().testStatus = QStringLiteral("GFCI Test running");
        if (control.failed(runningChecks()))
            break;
        const double voltage = status().metResultsTd.powerInst[0].vAcRms;
        // Samples under the floor are left out, so moments without line voltage do not pull the
        // average down.
        if (voltage >= EvseLiveReadings::voltageFloor)
            run().statsVoltage.computeStats(voltage);
        // Monitoring is tested before the time-out, so a board that finishes late is still
        // evaluated. With the limit at 60000 ms, a tick at 60001 ms in this step fails the test if
        // the board is still busy.
        if (bench.gfci().isInMonitoringState())
            rampEnded();
        else if (stepMs() > rampTimeoutMs)
            control.failed(EvseCheck::cancelTest(
                ERR_CUSTOM_MSG, QStringLiteral("The GFCI board's ground-fault test did not end. Please test again.")));
        break;
    }
    case GFCI_TEST_TELL_SCM_TO_STOP_GFCI_TEST:
        result().testStatus = QStringLiteral("Stopping GFCI Test");
        if (firstTick())
            bench.gfciSetGfciTestingEnable(false, anyAnswer(GFCI_TEST_TELL_CCM_TO_STOP_CHARGING));
        break;
    case GFCI_TEST_TELL_CCM_TO_STOP_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        if (firstTick())
            bench.ccmStopTest(anyAnswer(GFCI_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING));
        break;
    case GFCI_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING:
        result().testStatus = bench.ccm().getEquivalentTestStatus();
        // Waits for the controller to report idle, not just for the answer to the stop request,
        // before acquisition ends.
        if (bench.ccm().isInIdleState()) {
            bench.stopAcquire();
            // A skipped test has no completed measurement to grade, so it goes straight to the end
            // and setResult() is not run.
            goTo(run().skipTestFlg ? GFCI_TEST_END : GFCI_TEST_SET_TEST_RESULT);
        }
        break;
    case GFCI_TEST_SET_TEST_RESULT:
        result().testStatus = QStringLiteral("Updating test result values");
        setResult();
        goTo(GFCI_TEST_END);
        break;
    case GFCI_TEST_END:
        control.saveActiveTestResultAndGoToNextTest();
        break;
    default:
        invalidStep();
        break;
    }
}

void GfciTestProcedure::init()
{
    if (firstTick())
        result().testStatus = QStringLiteral("Initializing Test");
    // The second check is not evaluated when the first one fails. Either failure leaves the step
    // at INIT with the run state below untouched.
    if (control.failed(EvseStartChecks::controllerAndGfciBoard(bench))
        || control.failed(EvseStartChecks::loadBoxAndLine(bench, false)))
        return;
    EvseRunState& r = run();
    // Both flags are cleared together: if they are still raised from an earlier skip, windDown()
    // returns false and lets this step run, but a later skip would then be ignored.
    r.skipTestFlg = false;
    r.skipTestHandled = false;
    r.userPopupFlag = false;
    r.statsVoltage.clearStats(1);
    r.seqErrorList.clear();
    r.activeSeqError = SeqError();
    // Records the boards present now, which gfciCheck() and perifCheck() rely on in the later
    // steps, so this has to come before leaving INIT.
    r.boards.remember(bench);
    goTo(GFCI_TEST_TELL_CCM_TO_START_CHARGING);
}

// Back in monitoring, the board's test is over; only a trip or the ramp's
// top measured a current to grade.
void GfciTestProcedure::rampEnded()
{
    const SerialComGfciStatus& gfci = bench.gfci();
    // The measured case continues through the normal stopping steps towards grading. Otherwise the
    // test is cancelled, with the board's own reason if it gave one and a general message if that
    // text is empty.
    if (gfci.groundFaultMeasured()) {
        goTo(GFCI_TEST_TELL_SCM_TO_STOP_GFCI_TEST);
        return;
    }
    const QString reason = gfci.groundFaultEndReason.isEmpty()
                               ? QStringLiteral("The GFCI board ended its ground-fault test without a trip. Please test again.")
                               : gfci.groundFaultEndReason;
    control.failed(EvseCheck::cancelTest(ERR_CUSTOM_MSG, reason));
}

EvseCheck GfciTestProcedure::startChargingChecks()
{
    if (bench.ccm().isInIdleState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Charger controller suddenly goes to idle mode. Please restart the test."));
    if (bench.gfci().isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot start a test."));
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (!bench.gfci().isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    if (bench.perif().isInScanningState())
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
    // The load box must stay in monitoring here, unlike in the load test, because this procedure
    // never initialises the peripheral controller.
    if (!bench.perif().isInMonitoringState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Peripheral controller is in the wrong state. Please restart the test."));
    return run().boards.perifCheck(bench, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
}

EvseCheck GfciTestProcedure::runningChecks()
{
    if (bench.ccm().isInIdleState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Charger controller suddenly goes to idle mode. Please restart the test."));
    if (!bench.ccm().isCharging())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Charger controller is in the wrong state. Please restart the test."));
    // There is no check for the monitoring state here, because leaving it is normal while the
    // board runs its test and returning to it is how process() recognises the end.
    if (bench.gfci().isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot continue with the test."));
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (bench.perif().isInScanningState())
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
    if (!bench.perif().isInMonitoringState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Peripheral controller is in the wrong state. Please restart the test."));
    return run().boards.perifCheck(bench, QStringLiteral("Load box was disconnected. Please reconnect and test again."));
}

void GfciTestProcedure::setResult()
{
    EvseTestResult& r = result();
    const double measured = bench.gfci().lastMeasuredGfciCurrent;
    // A trip exactly at the rating passes: with a rating of 20, a measured 20 passes and 20.1
    // fails.
    r.passed = measured <= status().chargerInfo.chargerGfciRating;
    r.testError.clear();
    r.avgCurrent = measured;
    r.avgVoltage = run().statsVoltage.getAvg();
}
