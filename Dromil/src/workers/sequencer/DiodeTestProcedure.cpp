/*
 * Runs the diode test as a step machine: each process() call does one tick of the step in
 * run().subState. The way forward switches the diode bypass on, brings the pilot to B2 and then C,
 * and lets verify() judge the averaged output and the EVSE state. The steps from
 * DIODE_TEST_DISABLE_DIODE_FAULT on undo that setup, and both verify() and the state B timeout
 * lead there. The numeric order of the steps matters, because process() compares them with < and
 * >.
 */
#include "workers/sequencer/DiodeTestProcedure.h"

#include "workers/sequencer/EvseLiveReadings.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/I_EvseBench.h"

void DiodeTestProcedure::process()
{
    if (run().subState < DIODE_TEST_DISABLE_DIODE_FAULT && windDown(DIODE_TEST_DISABLE_DIODE_FAULT))
        return;
    // Steps 1 to 6 need the GFCI board as it was at the start. Step 0 is left out because it is
    // the one that remembers the board, and steps 7 to 10 so that a failed check does not stop the
    // clean-up.
    if (run().subState > DIODE_TEST_INIT && run().subState < DIODE_TEST_DISABLE_DIODE_FAULT
        && control.failed(boardChecks()))
        return;
    switch (run().subState) {
    case DIODE_TEST_INIT: {
        result().testStatus = QStringLiteral("Initializing Test");
        EvseRunState& r = run();
        r.skipTestFlg = false;
        r.skipTestHandled = false;
        r.userPopupFlag = false;
        r.seqErrorList.clear();
        r.activeSeqError = SeqError();
        // Must come before the first boardChecks(), which compares the board's find count with the
        // one taken here.
        r.boards.remember(bench);
        goTo(DIODE_TEST_ENABLE_DIODE_FAULT);
        break;
    }
    case DIODE_TEST_ENABLE_DIODE_FAULT:
        result().testStatus = QStringLiteral("Enable diode fault");
        if (firstTick())
            bench.gfciSetDiodeBypassEnable(true, startAnswer(DIODE_TEST_GOTO_STATE_B));
        break;
    case DIODE_TEST_GOTO_STATE_B:
        result().testStatus = QStringLiteral("Setting control pilot to State B");
        if (firstTick())
            bench.gfciSetCpState(EVSE_CP_STATE_B2, startAnswer(DIODE_TEST_WAIT_FOR_PROX_CONNECTION));
        break;
    case DIODE_TEST_WAIT_FOR_PROX_CONNECTION:
        result().testStatus = QStringLiteral("Waiting for connector to be inserted");
        if (bench.gfci().getProxState() == EVSE_PROX_CONNECTED)
            goTo(DIODE_TEST_WAIT_STATE_B);
        else if (stepMs() > timeoutMs)
            control.promptUser(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                                 QStringLiteral("EVSE Charger is not connected, please connect the charger!")));
        break;
    case DIODE_TEST_WAIT_STATE_B: {
        result().testStatus = QStringLiteral("Waiting for control pilot to change to State B2");
        // Only the two _DF readings move the test on; a plain B2 keeps it waiting. The timeout
        // goes straight to the clean-up and sets no verdict here.
        const EVSE_CP_STATE cp = bench.gfci().getCpState();
        if (cp == EVSE_CP_STATE_B2_DF || cp == EVSE_CP_STATE_F_DF)
            goTo(DIODE_TEST_GOTO_STATE_C);
        else if (stepMs() > timeoutMs)
            goTo(DIODE_TEST_DISABLE_DIODE_FAULT);
        break;
    }
    case DIODE_TEST_GOTO_STATE_C:
        result().testStatus = QStringLiteral("Setting control pilot to State C");
        if (firstTick())
            bench.gfciSetCpState(EVSE_CP_STATE_C, startAnswer(DIODE_TEST_VERIFY_EVSE_AT_DIODE_FAULT));
        break;
    case DIODE_TEST_VERIFY_EVSE_AT_DIODE_FAULT:
        result().testStatus = QStringLiteral("Verifying EVSE at diode fault");
        verify();
        break;
    case DIODE_TEST_DISABLE_DIODE_FAULT:
        result().testStatus = QStringLiteral("Disable diode fault");
        if (firstTick())
            bench.gfciSetDiodeBypassEnable(false, anyAnswer(DIODE_TEST_GOTO_STATE_A));
        break;
    case DIODE_TEST_GOTO_STATE_A:
        result().testStatus = QStringLiteral("Waiting for control pilot to change to State A");
        if (firstTick())
            bench.gfciSetCpState(EVSE_CP_STATE_A, anyAnswer(DIODE_TEST_WAIT_STATE_A));
        break;
    case DIODE_TEST_WAIT_STATE_A:
        result().testStatus = QStringLiteral("Waiting for control pilot to change to State A");
        if (backInStateA())
            goTo(DIODE_TEST_END);
        break;
    case DIODE_TEST_END:
        control.saveActiveTestResultAndGoToNextTest();
        break;
    default:
        invalidStep();
        break;
    }
}

// The pilot and the bypass are the GFCI board's: a board lost on the way
// (seen gone, or found again since the start) leaves no pilot to judge.
EvseCheck DiodeTestProcedure::boardChecks()
{
    const SerialComGfciStatus& gfci = bench.gfci();
    if (gfci.isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot continue with the test."));
    // A board lost and found again can look normal to both state tests, so its find count is
    // compared as well.
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (!gfci.isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    return EvseCheck::pass();
}

void DiodeTestProcedure::verify()
{
    // The order decides the verdict: an output above 30 V fails even when the charger is already
    // in state F. Otherwise state F passes at once, and a low output passes after 15 s, as 12 V
    // would. At exactly 30.0 V the test waits, then fails at the timeout, since that is not below
    // the limit.
    const MetFdPowerStat& pair = status().avgPowerResults[0];
    const double output = dcPort() ? pair.vDc : pair.vAcRms;
    if (output > energisedVolts) {
        result().passed = false;
        goTo(DIODE_TEST_DISABLE_DIODE_FAULT);
    } else if (status().evseState == EVSE_CP_STATE_F) {
        result().passed = true;
        goTo(DIODE_TEST_DISABLE_DIODE_FAULT);
    } else if (stepMs() > timeoutMs) {
        result().passed = output < energisedVolts;
        goTo(DIODE_TEST_DISABLE_DIODE_FAULT);
    }
}

bool DiodeTestProcedure::backInStateA()
{
    // A pilot in A, E or F ends the wait, and so does a first-channel voltage under 10 V or 15 s
    // in the step. Without channel averages the voltage counts as 0, which also ends it.
    const EVSE_CP_STATE cp = bench.gfci().getCpState();
    if (cp == EVSE_CP_STATE_A || cp == EVSE_CP_STATE_E || cp == EVSE_CP_STATE_F)
        return true;
    const QVector<MetTdChanStat>& chanAvg = status().metResultsTd.chanAvg;
    const double va = chanAvg.isEmpty() ? 0 : chanAvg.first().acRms;
    return va < EvseLiveReadings::voltageFloor || stepMs() > timeoutMs;
}
