/*
 * Runs a test in which a real vehicle charges from the charger while the unit sits in between and
 * measures, then grades the charger's own figures against the measured energy. process() is a
 * state machine: a call handles the current step, and the step changes either at once through
 * goTo() or later in a board's answer callback. With a MITM board the path also starts and stops
 * the cable controller and imitates the push button to end the charge; without one those steps are
 * left out. The steps share run() for averages and flags, result() for what is shown and graded,
 * and status() for live readings. Ending early joins the same clean-up chain at the point that
 * undoes what has been set up so far.
 */
#include "workers/sequencer/MitmTestProcedure.h"

#include "Common/structs/staticStructs/DromilModel.h"
#include "workers/sequencer/EvseLiveReadings.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/EvseStartChecks.h"
#include "workers/sequencer/I_EvseBench.h"

using S = DromilStatus;
using P = SerialComPerifStatus;
using L = EvseLiveReadings;

namespace {
// Shared by the checks before and during measuring, so a lost cable reads the same whether it
// shows as a scanning controller or is found by boards.perifCheck().
const QString cableLostText = QStringLiteral("Man-in-the-middle cable was disconnected. Please reconnect and test again.");
}

// A port type missing from the map yields SIMULATION_MODE, the same mode the stop step sets, so
// such a port is not put into any MITM mode. A new port type needs its entry here.
GFCI_MODE MitmTestProcedure::mitmMode(PortType::PORT_TYPE type)
{
    static const QMap<PortType::PORT_TYPE, GFCI_MODE> modes{
        {PortType::CCS1_AC, CCS1_AC_MITM_MODE},   {PortType::CCS1_DC, CCS1_DC_MITM_MODE},
        {PortType::CCS2_AC, CCS2_AC_MITM_MODE},   {PortType::CCS2_DC, CCS2_DC_MITM_MODE},
        {PortType::TESLA_AC, TESLA_AC_MITM_MODE}, {PortType::TESLA_DC, TESLA_DC_MITM_MODE},
        {PortType::CHADEMO, CHADEMO_MITM_MODE},   {PortType::GBT_AC, GBT_AC_MITM_MODE},
        {PortType::GBT_DC, GBT_DC_MITM_MODE},     {PortType::CHAOJI, CHAOJI_MITM_MODE},
    };
    return modes.value(type, SIMULATION_MODE);
}

// Every type that is neither Tesla nor CCS2 ends up with the CCS1 actuator, CHAdeMO and GB/T
// included. For those the lock flag is not consulted; see lockFlagKnown().
GFCI_ACTUATOR MitmTestProcedure::actuator(PortType::PORT_TYPE type)
{
    if (PortType::isTesla(type))
        return GFCI_ACTUATOR_TESLA;
    if (PortType::isCcs2(type))
        return GFCI_ACTUATOR_CCS2;
    return GFCI_ACTUATOR_CCS1;
}

// Chooses between the two paths: with a board the run includes the cable controller's start, the
// cable check, the push button steps and the controller's stop.
bool MitmTestProcedure::hasBoard() const
{
    return bench.fixedConfiguration().hasMitmBoardConnected();
}

bool MitmTestProcedure::fexo2() const
{
    return bench.configuration().model == DromilModel::model_Fexo2().model();
}

// Maps the current step to the first clean-up step that is needed from there. Steps from the push
// button onward give -1, since they are already on the way down. Example: while measuring with a
// board, the way out is button press, pilot wait, button release, simulation mode, unlock,
// controller stop.
qint32 MitmTestProcedure::windDownTarget() const
{
    switch (control.run().subState) {
    case MITM_TEST_INIT:
    case MITM_TEST_ASK_USER_FOR_TEST_VEHICLE_INFO:
        return MITM_TEST_END;
    case MITM_TEST_TELL_SCM_TO_PERIF_INIT:
    case MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT:
    // The cable controller has been told to start but the connector has not been touched yet, so
    // the unlock can be left out.
    case MITM_TEST_VERIFY_CABLE:
        return MITM_TEST_TELL_SCM_TO_PERIF_STOP;
    case MITM_TEST_LOCK_CONNECTOR:
    case MITM_TEST_WAIT_CONNECTOR_TO_BE_LOCKED:
        // Also used while the lock command is still unanswered, because the actuator may already
        // have moved.
        return MITM_TEST_UNLOCK_CONNECTOR;
    case MITM_TEST_START_TESTING:
    case MITM_TEST_MONITOR_THE_CHARGING:
        // With a board the charge is first ended through the button, so that the mode change does
        // not have to cut a flowing current.
        return hasBoard() ? MITM_TEST_ENABLE_PROX_BTN_SWITCH : MITM_TEST_STOP_TESTING;
    default:
        return -1;
    }
}

// A skipped run goes straight to the end unless monitor() had already marked it valid; a skip
// during the clean-up of a finished charge therefore still gets its result graded. The path
// without a board uses this too, after unlocking.
qint32 MitmTestProcedure::afterPerifStop()
{
    return run().skipTestFlg && !run().testIsValid ? MITM_TEST_END : MITM_TEST_GET_TEST_RESULT;
}

// Tells whether locked() means anything for this port. For other types, such as CHAdeMO, the lock
// and unlock waits run their full lockTimeoutMs.
bool MitmTestProcedure::lockFlagKnown()
{
    const PortType::PORT_TYPE type = status().portInfo.portType;
    return PortType::isCcs1(type) || PortType::isCcs2(type) || PortType::isTesla(type);
}

// The default branch also catches ports that have no flag of their own, so ask lockFlagKnown()
// first, as both waits in process() do.
bool MitmTestProcedure::locked()
{
    const GfciStatus& gfci = status().gfciStatus;
    switch (actuator(status().portInfo.portType)) {
    case GFCI_ACTUATOR_TESLA:
        return gfci.teslaLocked;
    case GFCI_ACTUATOR_CCS2:
        return gfci.ccs2Locked;
    default:
        return gfci.ccs1Locked;
    }
}

// Commands are sent under firstTick(), so that repeated calls in the same step do not send them
// again; the answer or a polled status then moves the run on.
void MitmTestProcedure::process()
{
    // Comes first so that an ending run is diverted before the current step can send another
    // command or take another sample.
    if (windDown(windDownTarget()))
        return;
    // Until the result step the avg fields hold live readings, which monitor() also relies on.
    // From that step on finalValues() has put the real averages there and they must not be
    // overwritten. The comparison depends on the order of the enum: measuring and clean-up steps
    // must stay below MITM_TEST_GET_TEST_RESULT.
    if (run().subState < MITM_TEST_GET_TEST_RESULT) {
        const L live(status(), bench.preferences().showInstValues, dcPort());
        result().avgVoltage = live.voltage;
        result().avgCurrent = live.current;
        result().avgPower = live.power;
        result().powerFactor = live.powerFactor;
    }
    const bool lockKnown = lockFlagKnown();
    switch (run().subState) {
    case MITM_TEST_INIT:
        init();
        break;
    case MITM_TEST_ASK_USER_FOR_TEST_VEHICLE_INFO:
        result().testStatus = QStringLiteral("Asking user for test vehicle info");
        // The first tick raises the question and a later one moves on. The answer is not looked at
        // here; finalValues() takes the vehicle's details from lastMitmCarInfo.
        if (firstTick())
            bench.setWaitState(S::EV_WAIT_FOR_TEST_VEHICLE_REPLY, QString());
        else
            goTo(hasBoard() ? MITM_TEST_TELL_SCM_TO_PERIF_INIT : MITM_TEST_LOCK_CONNECTOR);
        break;
    case MITM_TEST_TELL_SCM_TO_PERIF_INIT:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        if (firstTick())
            bench.perifInit(status().portInfo.portType, startAnswer(MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT));
        break;
    case MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        // The checks run before the state is read, so a failed one keeps the step from advancing.
        // The state awaited here is the one deviceChecks() demands for as long as measuring lasts.
        if (!control.failed(perifInitChecks()) && bench.perif().perifState == P::PERIF_WAIT_FOR_TEST_TO_FINISH)
            goTo(MITM_TEST_VERIFY_CABLE);
        break;
    case MITM_TEST_VERIFY_CABLE:
        result().testStatus = QStringLiteral("Verifying MITM cable");
        if (!control.failed(cableTypeCheck()))
            goTo(MITM_TEST_LOCK_CONNECTOR);
        break;
    case MITM_TEST_LOCK_CONNECTOR:
        result().testStatus = QStringLiteral("Locking the connector");
        if (firstTick())
            bench.gfciSetActuatorLock(actuator(status().portInfo.portType), true,
                                      anyAnswer(MITM_TEST_WAIT_CONNECTOR_TO_BE_LOCKED));
        break;
    case MITM_TEST_WAIT_CONNECTOR_TO_BE_LOCKED:
        result().testStatus = QStringLiteral("Waiting for the connector to be locked");
        // A confirmed lock moves on at once; otherwise the timeout does, so a missing confirmation
        // does not hold up the test.
        if ((lockKnown && locked()) || stepMs() >= lockTimeoutMs)
            goTo(MITM_TEST_START_TESTING);
        break;
    case MITM_TEST_START_TESTING:
        result().testStatus = QStringLiteral("Start testing");
        if (firstTick())
            startTesting();
        break;
    case MITM_TEST_MONITOR_THE_CHARGING:
        result().testStatus = QStringLiteral("Measuring");
        // Both checks come before monitor(), so a tick with a failed check adds no samples. The
        // short circuit also means a device failure is not followed by a second message from the
        // limits.
        if (!control.failed(deviceChecks()) && !control.failed(limitChecks()))
            monitor();
        break;
    case MITM_TEST_ENABLE_PROX_BTN_SWITCH:
        result().testStatus = QStringLiteral("Stop testing by imitating push button press");
        if (firstTick()) {
            // The guard is taken while this step is current and asked again when the answer
            // arrives. Without it, a late answer could pull a run that has already moved on back
            // into an earlier step.
            const std::function<bool()> current = control.stepGuard();
            bench.mitmSetProxSwitchBtn(true, [this, current](const ErrorCodeString& answer) {
                // If the press was refused there is no pilot change to wait for and no button to
                // release, so the run goes directly to the mode change.
                if (current())
                    goTo(answer.errorCode == ERR_NONE ? MITM_TEST_WAIT_FOR_EVSE_STATE_CHANGE : MITM_TEST_STOP_TESTING);
            });
        }
        break;
    case MITM_TEST_WAIT_FOR_EVSE_STATE_CHANGE:
        result().testStatus = QStringLiteral("Waiting for control pilot to leave State C");
        // State C is the pilot state in which the vehicle draws power. Leaving it means the press
        // worked, but a hot cable or the timeout ends the wait as well, and all three lead to
        // releasing the button.
        if (status().evseState != EVSE_CP_STATE_C || status().mitmStatus.getMaxTemp() > stopCableTempC
            || stepMs() >= pilotLeaveTimeoutMs)
            goTo(MITM_TEST_DISABLE_PROX_BTN_SWITCH);
        break;
    case MITM_TEST_DISABLE_PROX_BTN_SWITCH:
        result().testStatus = QStringLiteral("Disabling push button press");
        if (firstTick())
            bench.mitmSetProxSwitchBtn(false, anyAnswer(MITM_TEST_STOP_TESTING));
        break;
    case MITM_TEST_STOP_TESTING:
        result().testStatus = QStringLiteral("Stop testing");
        if (firstTick()) {
            const std::function<bool()> current = control.stepGuard();
            // The answer's error code is ignored on purpose of the clean-up: whatever the board
            // replies, acquisition is stopped and the connector unlocked. Acquisition runs until
            // the answer is in, so energy delivered up to that point is still counted.
            bench.gfciSetMode(SIMULATION_MODE, [this, current](const ErrorCodeString&) {
                if (!current())
                    return;
                bench.stopAcquire();
                goTo(MITM_TEST_UNLOCK_CONNECTOR);
            });
        }
        break;
    case MITM_TEST_UNLOCK_CONNECTOR:
        result().testStatus = QStringLiteral("Unlocking the connector");
        if (firstTick())
            bench.gfciSetActuatorLock(actuator(status().portInfo.portType), false,
                                      anyAnswer(MITM_TEST_WAIT_CONNECTOR_TO_BE_UNLOCKED));
        break;
    case MITM_TEST_WAIT_CONNECTOR_TO_BE_UNLOCKED:
        result().testStatus = QStringLiteral("Waiting for the connector to be unlocked");
        // The same rule as for locking: the flag if the port has one, otherwise the timeout, so
        // clean-up goes on without a confirmation.
        if ((lockKnown && !locked()) || stepMs() >= lockTimeoutMs)
            goTo(hasBoard() ? MITM_TEST_TELL_SCM_TO_PERIF_STOP : afterPerifStop());
        break;
    case MITM_TEST_TELL_SCM_TO_PERIF_STOP:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        if (firstTick())
            bench.perifStop(anyAnswer(MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_STOP));
        break;
    case MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_STOP:
        result().testStatus = bench.perif().getEquivalentTestStatus();
        // Monitoring is the controller's idle state; scanning means the cable is gone, which
        // leaves nothing to stop. Either one ends the wait.
        if (bench.perif().isInMonitoringState() || bench.perif().isInScanningState())
            goTo(afterPerifStop());
        break;
    case MITM_TEST_GET_TEST_RESULT:
        result().testStatus = QStringLiteral("Getting test result");
        // finalValues() asks the user for the charger's figures and grade() reads them, so the two
        // must stay in separate steps and not run in the same call.
        finalValues();
        goTo(MITM_TEST_ASSESS_TEST_RESULT);
        break;
    case MITM_TEST_ASSESS_TEST_RESULT:
        result().testStatus = QStringLiteral("Assessing test result values");
        grade();
        goTo(MITM_TEST_END);
        break;
    // Reached after grading, and directly by a run that was skipped before it became valid.
    case MITM_TEST_END:
        control.saveActiveTestResultAndGoToNextTest();
        break;
    default:
        invalidStep();
        break;
    }
}

// The checks are ordered from the unit's own boards to the cable to the line, and the first
// failure decides the message. Board trouble cancels the sequence, while things the user can
// correct at the plug give a prompt. The run's charge data, remembered boards and price are set up
// only after all of them pass.
void MitmTestProcedure::init()
{
    if (firstTick())
        result().testStatus = QStringLiteral("Initializing Test");
    const SerialComGfciStatus& gfci = bench.gfci();
    EvseCheck check = EvseCheck::pass();
    if (!bench.ccm().isInIdleState())
        check = EvseCheck::cancelSequence(QStringLiteral("Charger controller is in the wrong state. Please restart the unit."));
    else if (gfci.isInScanningState())
        check = EvseCheck::cancelSequence(QStringLiteral("Failed to detect GFCI board. Cannot start a test."));
    else if (gfci.isInErrorState())
        check = EvseCheck::cancelSequence(QStringLiteral("GFCI board controller encounters an error. Please restart the unit."));
    else if (!gfci.isInMonitoringState())
        check = EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    else
        check = cableChecks();
    // Looked at only when the rest passed, because it would otherwise replace a more specific
    // message.
    if (check.passed() && L(status(), bench.preferences().showInstValues, dcPort()).lineIsLive())
        check = EvseCheck::prompt(QStringLiteral("Voltage and/or current is found in the line! Please check the connections."));
    if (control.failed(check))
        return;
    run().beginCharge();
    // Must come before the later steps, whose gfciCheck() and perifCheck() go through the same
    // run().boards.
    run().boards.remember(bench);
    // The price from the last graded test is the starting value; grade() stores the new one back.
    result().pricePerKWh = status().lastUnitPriceUsed;
    goTo(MITM_TEST_ASK_USER_FOR_TEST_VEHICLE_INFO);
}

// Matches the plugged device to the model and port, and passes any combination not named below.
// Example: a Fexo2 on CCS1_DC with nothing plugged in is asked for a DC MITM cable, while on
// CCS1_AC the same state passes.
EvseCheck MitmTestProcedure::cableChecks()
{
    const SerialComPerifStatus& perif = bench.perif();
    const PortType::PORT_TYPE type = status().portInfo.portType;
    const bool cable = perif.connectedDevice == P::PERIF_MITM_CONNECTED;
    const bool loadBox = perif.connectedDevice == P::PERIF_DORNEL7_CONNECTED
                         || perif.connectedDevice == P::PERIF_DORNEL5_CONNECTED;
    // For DC the cable has to be present and its controller idle, ready for the start command. The
    // error state is tested before the general wrong state to give the more exact message.
    if (fexo2() && (type == PortType::CCS1_DC || type == PortType::TESLA_DC)) {
        if (perif.connectedDevice == P::PERIF_UNAVAILABLE)
            return EvseCheck::prompt(QStringLiteral("Please insert a DC MITM cable."));
        if (loadBox)
            return EvseCheck::prompt(QStringLiteral("Please disconnect the load box and insert a DC MITM cable."));
        if (cable && perif.isInErrorState())
            return EvseCheck::prompt(QStringLiteral("MITM cable encounters an error. Please disconnect and reconnect the cable."));
        if (cable && !perif.isInMonitoringState())
            return EvseCheck::prompt(QStringLiteral("MITM cable is in the wrong state. Please disconnect and reconnect the cable."));
    }
    // For AC the logic is reversed: a device reported as a MITM cable is the wrong one here, so
    // the check passes when neither it nor a load box is reported.
    if (fexo2() && type == PortType::CCS1_AC) {
        if (loadBox)
            return EvseCheck::prompt(QStringLiteral("Please disconnect the load box and insert an 80A CCS1 AC MITM cable."));
        if (cable)
            return EvseCheck::prompt(QStringLiteral("Please use an 80A CCS1 AC MITM cable."));
    }
    if (fexo2() && type == PortType::TESLA_AC) {
        if (loadBox)
            return EvseCheck::prompt(QStringLiteral("Please disconnect the load box and insert an 80A NACS AC MITM cable."));
        if (cable)
            return EvseCheck::prompt(QStringLiteral("Please use an 80A NACS AC MITM cable."));
    }
    // On other models the presence of the board alone is enough to refuse these two AC ports,
    // whatever device is reported.
    if (!fexo2() && hasBoard()) {
        if (type == PortType::CCS1_AC)
            return EvseCheck::prompt(QStringLiteral("Please use an 80A CCS1 AC MITM cable."));
        if (type == PortType::TESLA_AC)
            return EvseCheck::prompt(QStringLiteral("Please use an 80A NACS AC MITM cable."));
    }
    return EvseCheck::pass();
}

// Repeated on each tick while the cable controller starts. Scanning is tested before the other
// states so that a lost board is reported as disconnected and not as being in a wrong state.
EvseCheck MitmTestProcedure::perifInitChecks()
{
    if (!bench.ccm().isInIdleState())
        return EvseCheck::cancelSequence(QStringLiteral("Charger controller is in the wrong state. Please restart the unit."));
    if (bench.gfci().isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot start a test."));
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (!bench.gfci().isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    if (bench.perif().isInScanningState())
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, cableLostText);
    // The opposite of the GFCI rule above: that board must be monitoring, but a cable controller
    // seen monitoring after its start command has dropped back to idle.
    if (bench.perif().isInMonitoringState())
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Peripheral controller suddenly goes to idle mode. Please restart the test."));
    return run().boards.perifCheck(bench, cableLostText);
}

// While measuring: the GFCI board holds the MITM mode and, with a cable,
// the cable its test; losing either leaves nothing to grade.
EvseCheck MitmTestProcedure::deviceChecks()
{
    const SerialComGfciStatus& gfci = bench.gfci();
    if (gfci.isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot continue with the test."));
    if (const EvseCheck found = run().boards.gfciCheck(bench); !found.passed())
        return found;
    if (!gfci.isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    // Without a board there is no cable controller to watch, so the GFCI checks are all that
    // apply.
    if (!hasBoard())
        return EvseCheck::pass();
    if (bench.perif().isInScanningState())
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, cableLostText);
    if (const EvseCheck found = run().boards.perifCheck(bench, cableLostText); !found.passed())
        return found;
    if (bench.perif().perifState != P::PERIF_WAIT_FOR_TEST_TO_FINISH)
        return EvseCheck::cancelTest(ERR_WRONG_STATE,
                                     QStringLiteral("Peripheral controller suddenly goes to idle mode. Please restart the test."));
    return EvseCheck::pass();
}

// Only the DC ports of a Fexo2 need a known cable type; other combinations pass. It prompts
// instead of cancelling the run.
EvseCheck MitmTestProcedure::cableTypeCheck()
{
    const PortType::PORT_TYPE type = status().portInfo.portType;
    if (fexo2() && (type == PortType::CCS1_DC || type == PortType::TESLA_DC)
        && bench.perif().mitmStatus.cableType == MitmStatus::UNKNOWN_CABLE)
        return EvseCheck::prompt(QStringLiteral("You are using a MITM cable with unknown cable type configuration. "
                                                "Please contact ORVANE to fix this issue."));
    return EvseCheck::pass();
}

// Checks the model's limits first, then signs of the wrong kind of current, then the cable's
// temperature, and returns the first hit. The comparisons are strict, so a reading exactly at a
// limit still passes.
EvseCheck MitmTestProcedure::limitChecks()
{
    const DromilModel model = DromilModel::allDromilModelsMap.value(bench.configuration().model);
    const L live(status(), bench.preferences().showInstValues, dcPort());
    // Prints the limit, not the reading, with two decimals: a value of 80 with unit text "A was
    // reached." ends in "80.00A was reached."
    const auto limit = [](const QString& head, double value, const QString& unit) {
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, head + QString::number(value, 'f', 2) + unit);
    };
    const QVector<MetFdChanStat>& avg = status().avgChanResults;
    // A second coefficient of exactly 1.0 counts as not calibrated, as does a channel beyond the
    // end of the list.
    const auto calibrated = [this](int channel) {
        const QVector<MetCalibration::MetChanCalibration>& chan = bench.calibration().chan;
        return channel < chan.size() && chan.at(channel).engCoef[1] != 1.0;
    };
    // Missing or uncalibrated channels answer false, so a reading that cannot be relied on does
    // not cancel a test.
    const auto above = [&](int channel, double threshold, bool dcValue) {
        if (channel >= avg.size() || !calibrated(channel))
            return false;
        return (dcValue ? avg.at(channel).dc : avg.at(channel).acRms) > threshold;
    };
    const QString dromil = QStringLiteral("Dromil’s maximum ");
    if (dcPort()) {
        if (live.voltage > model.maxDcVoltage())
            return limit(dromil + QStringLiteral("DC voltage limit of "), model.maxDcVoltage(), QStringLiteral("V was reached."));
        if (live.current > model.maxDcCurrent())
            return limit(dromil + QStringLiteral("DC current limit of "), model.maxDcCurrent(), QStringLiteral("A was reached."));
        // v + 3 is the current channel that goes with voltage channel v, so this loop depends on
        // the currents being numbered three after their voltages.
        for (int v : {L::VA, L::VB, L::VC}) {
            if (above(v, L::liveVoltageLimit, false) || above(v + 3, L::liveCurrentLimit, false))
                return EvseCheck::cancelTest(
                    ERR_CUSTOM_MSG, QStringLiteral("AC voltage/current is detected. Are you sure, you are testing a DC charger?"));
        }
    } else {
        if (live.voltage > model.maxAcVoltage())
            return limit(dromil + QStringLiteral("AC voltage limit of "), model.maxAcVoltage(), QStringLiteral("V was reached."));
        if (live.current > model.maxAcCurrent())
            return limit(dromil + QStringLiteral("AC current limit of "), model.maxAcCurrent(), QStringLiteral("A was reached."));
        if (above(L::VD, L::liveVoltageLimit, true) || above(L::ID, L::liveCurrentLimit, true))
            return EvseCheck::cancelTest(
                ERR_CUSTOM_MSG, QStringLiteral("DC voltage/current is detected. Are you sure, you are testing an AC charger?"));
    }
    if (hasBoard() && status().mitmStatus.getMaxTemp() > maxCableTempC)
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, QStringLiteral("MITM cable cannot exceed 70C!"));
    return EvseCheck::pass();
}

// Acquisition starts only once the board has accepted the mode, so nothing is measured in the old
// one. On an error the user is prompted and measuring does not begin.
void MitmTestProcedure::startTesting()
{
    const std::function<bool()> current = control.stepGuard();
    bench.gfciSetMode(mitmMode(status().portInfo.portType), [this, current](const ErrorCodeString& answer) {
        if (!current())
            return;
        if (answer.errorCode != ERR_NONE) {
            control.promptUser(answer);
            return;
        }
        bench.setAndStartAcquire(dcPort(), true);
        goTo(MITM_TEST_MONITOR_THE_CHARGING);
    });
}

// DC and AC take their energy from different summary fields. A negative value is reported as zero:
// -5 becomes 0.
double MitmTestProcedure::measuredEnergyNow()
{
    const MetTdPowerSummary& summary = status().metResultsTd.powerSum[0];
    const double energy = roundEnergy(dcPort() ? summary.trueRealEnergy : summary.realEnergy);
    return energy < 0 ? 0 : energy;
}

// Feeds the averages, keeps the test clock and decides when the charge is over. Time and the low
// current wait both hang on the first sample that reaches countCurrentA.
void MitmTestProcedure::monitor()
{
    const bool dc = dcPort();
    EvseRunState& state = run();
    EvseTestResult& r = result();
    const MetTdPower& pair = status().metResultsTd.powerInst[0];
    const double summarySeconds = status().metResultsTd.powerSum[0].seconds;
    const double voltage = dc ? pair.vDc : pair.vAcRms;
    const double current = dc ? pair.iDc : pair.iAcRms;
    // Voltage is sampled on its own threshold, so it already counts before current flows, while
    // readings under the floor do not pull the average down.
    if (voltage >= L::voltageFloor)
        state.statsVoltage.computeStats(voltage);
    if (current >= countCurrentA) {
        state.statsCurrent.computeStats(current);
        state.statsPower.computeStats(dc ? pair.trueRealPower : pair.realPower);
        if (!dc)
            state.statsPowerFactor.computeStats(pair.pf);
        // Starts the test clock once, on the acquisition's own time scale. With a start at 12 s
        // and a summary at 72 s the test shows 60 s; later pauses in the current stay included.
        if (!state.showTestTimeAndEnergyFlg) {
            state.showTestTimeAndEnergyFlg = true;
            state.currentStartTimeStamp = summarySeconds;
        }
    }
    r.measuredEnergy = measuredEnergyNow();
    if (!state.showTestTimeAndEnergyFlg) {
        r.seconds = 0;
        // Moving the step's start along keeps stepMs() near zero, so a vehicle that takes long to
        // begin charging does not end the test.
        state.stepStartMs = bench.nowMs();
    } else {
        r.seconds = summarySeconds - state.currentStartTimeStamp;
        // avgCurrent is still the live value process() wrote on this tick. While it is at or above
        // 0.1 A for DC or 0.05 A for AC the start keeps moving, so stepMs() measures the time
        // since current last flowed: last seen at 60000 ms, it reads 2000 at 62000 ms.
        if (r.seconds == 0 || r.avgCurrent >= (dc ? 0.1 : 0.05))
            state.stepStartMs = bench.nowMs();
    }
    // Current that stays away this long is a normal end of charge, so the run is valid and will be
    // graded. The return keeps the target check from changing the step a second time.
    if (stepMs() > lowCurrentEndMs) {
        state.testIsValid = true;
        goTo(hasBoard() ? MITM_TEST_ENABLE_PROX_BTN_SWITCH : MITM_TEST_STOP_TESTING);
        return;
    }
    // A target of zero is not set and is ignored; with both set, whichever is reached first
    // counts.
    const bool target = (r.simTargetSeconds > 0 && r.simTargetSeconds <= r.seconds)
                        || (r.simTargetEnergy > 0 && r.simTargetEnergy <= r.measuredEnergy);
    // Ending at a target needs the imitated button press, so without a board the charge goes on
    // until the current drops, a check fails or the run is wound down.
    if (hasBoard() && target) {
        state.testIsValid = true;
        goTo(MITM_TEST_ENABLE_PROX_BTN_SWITCH);
    }
}

// Swaps the live readings for the averages gathered in monitor(). Time and energy are read again
// because acquisition went on during the stop steps.
void MitmTestProcedure::finalValues()
{
    EvseTestResult& r = result();
    r.avgVoltage = run().statsVoltage.getAvg();
    r.avgCurrent = run().statsCurrent.getAvg();
    r.avgPower = run().statsPower.getAvg();
    r.powerFactor = run().statsPowerFactor.getAvg();
    r.seconds = status().metResultsTd.powerSum[0].seconds - run().currentStartTimeStamp;
    r.measuredEnergy = measuredEnergyNow();
    const CompanyVehicleLibrary& car = status().lastMitmCarInfo;
    r.vehicleVin = car.vehicleVin;
    r.vehicleYear = car.vehicleYear;
    r.vehicleMake = car.vehicleMake;
    r.vehicleModel = car.vehicleModel;
    r.vehicleModelTrim = car.vehicleModelTrim;
    // Asks for the charger's price, energy and sale total, which grade() picks up from run() in
    // the next step.
    bench.setWaitState(S::EV_WAIT_FOR_TEST_RESULT_REPLY, QString());
}

// The replies have to be in the result before the assessment is calculated. The energy reply is in
// kWh and is scaled by 1000 to Wh: 12.5 becomes 12500 before rounding.
void MitmTestProcedure::grade()
{
    EvseTestResult& r = result();
    r.pricePerKWh = run().unitPriceReply;
    r.evseEnergyReading = roundEnergy(run().kwhDelReply * 1000);
    r.evseSalesAmount = run().totalSaleReply;
    r.calculateAndAssessLoadResult();
    status().lastUnitPriceUsed = r.pricePerKWh;
}
