#include "workers/sequencer/EvseSequencer.h"

#include "workers/sequencer/DiodeTestProcedure.h"
#include "workers/sequencer/EvseSequencePlan.h"
#include "workers/sequencer/GfciTestProcedure.h"
#include "workers/sequencer/I_EvseBench.h"
#include "workers/sequencer/LoadTestProcedure.h"
#include "workers/sequencer/MitmTestProcedure.h"

#include <QDebug>

using S = DromilStatus;

namespace {
QString recordedMessage(const ErrorCodeString& error)
{
    return error.errorString.isEmpty() ? QStringLiteral("Error: %1.").arg(error.errorCode) : error.errorString;
}

bool sequencerSupportsPort(PortType::PORT_TYPE type)
{
    return PortType::isCcs1(type) || PortType::isTesla(type) || PortType::isChademo(type);
}

EvseTestResult unrunResult(const TestSetup& run)
{
    EvseTestResult result(run);
    result.testIndex = run.testIndex;
    result.testIteration = run.testIterations;
    return result;
}
}

EvseSequencer::EvseSequencer(I_EvseBench& bench)
    : bench(bench),
      loadTest(std::make_unique<LoadTestProcedure>(bench, *this)),
      gfciTest(std::make_unique<GfciTestProcedure>(bench, *this)),
      diodeTest(std::make_unique<DiodeTestProcedure>(bench, *this)),
      mitmTest(std::make_unique<MitmTestProcedure>(bench, *this))
{
}

EvseSequencer::~EvseSequencer() = default;

ErrorCodeString EvseSequencer::refusalToStart(bool redo) const
{
    const ErrorCodeString pending = bench.pendingStartError();
    if (pending.errorCode != ERR_NONE)
        return pending;
    const S& status = bench.status();
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is not cool enough to use!"));
    if (status.unitLowBat)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Battery is below the allowed level to start test!"));
    if (!redo && status.operatingMode != S::EV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    const PortType::PORT_TYPE type = status.portInfo.portType;
    if (!sequencerSupportsPort(type))
        return ErrorCodeString(ERR_INTERNAL, PortType::toQString(type)
                                                 + (redo ? QStringLiteral(" is not currently supported by Fexo1/Fexo2")
                                                         : QStringLiteral(" is not currently supported by Fexo1/Fexo2.")));
    if (!bench.configuration().availableChargerTypes.contains(type))
        return ErrorCodeString(ERR_INTERNAL, PortType::toQString(type) + QStringLiteral(" is not supported by this device"));
    return ErrorCodeString();
}

ErrorCodeString EvseSequencer::gotoSequenceMode(const Sequence& sequence)
{
    const ErrorCodeString refusal = refusalToStart(false);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    Sequence copy = EvseSequencePlan::numbered(sequence, 0);
    const ErrorCodeString inapplicable =
        EvseSequencePlan::isSequenceApplicable(copy, bench.preferences().allow800VTest);
    if (inapplicable.errorCode != ERR_NONE)
        return inapplicable;

    S& status = bench.status();
    if (EvseSequencePlan::continuesResult(status.chargerInfo, status.portInfo, status.evseSequenceResult,
                                          status.sequence, copy)) {
        const qint32 next = status.sequence.setups.isEmpty() ? 0 : status.sequence.setups.last().testIndex + 1;
        copy = EvseSequencePlan::numbered(copy, next);
        Sequence extended = status.sequence;
        extended.setups += copy.setups;
        status.sequence = extended;
    } else {
        status.evseSequenceResult = EvseSequencePlan::openResult(status.chargerInfo, status.portInfo, copy,
                                                                 bench.fixedConfiguration(),
                                                                 bench.preferences().userName, bench.now());
        status.sequence = copy;
    }
    state.queuedTests = EvseSequencePlan::buildQueue(copy);
    endReason = ErrorCodeString();
    status.resultsSaved = false;
    status.operatingMode = S::EV_MODE_SEQUENCE;
    gotoNextTest();
    return ErrorCodeString();
}

ErrorCodeString EvseSequencer::redoTest(qint32 index, qint32 iteration)
{
    const S& status = bench.status();
    ErrorCodeString refusal = refusalToStart(true);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    if (status.chargerInfo.recordKey != status.evseSequenceResult.evseChargerKey
        || status.portInfo.portName != status.evseSequenceResult.evsePortName)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Can't re-run a test on a different port"));
    if (status.operatingMode != S::EV_MODE_IDLE && status.operatingMode != S::EV_MODE_SEQUENCE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    for (const TestSetup& queued : state.queuedTests) {
        if (queued.testIndex == index && queued.testIterations == iteration)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot redo test while it is still in queue!"));
    }
    const auto setup = std::find_if(status.sequence.setups.cbegin(), status.sequence.setups.cend(),
                                    [index](const TestSetup& s) { return s.testIndex == index; });
    if (setup == status.sequence.setups.cend())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!"));
    TestSetup run = *setup;
    run.testIterations = iteration;
    state.queuedTests << run;
    if (status.operatingMode == S::EV_MODE_IDLE) {
        endReason = ErrorCodeString();
        bench.status().resultsSaved = false;
        bench.status().operatingMode = S::EV_MODE_SEQUENCE;
        gotoNextTest();
    }
    return ErrorCodeString();
}

void EvseSequencer::copyPosition()
{
    S& status = bench.status();
    if (status.latitude != 0 && status.longitude != 0) {
        status.evseSequenceResult.gpsLatitude = status.latitude;
        status.evseSequenceResult.gpsLongitude = status.longitude;
    }
}

void EvseSequencer::recordAndWindDown(const QString& message, bool wholeQueue)
{
    S& status = bench.status();
    EvseTestResult active = unrunResult(status.activeTestSetup);
    active.testError = message;
    status.evseSequenceResult.appendTestResult(active);
    status.activeTestResult.testError = message;
    const qint32 index = status.activeTestSetup.testIndex;
    while (!state.queuedTests.isEmpty() && (wholeQueue || state.queuedTests.first().testIndex == index)) {
        EvseTestResult dropped = unrunResult(state.queuedTests.takeFirst());
        dropped.testError = message;
        status.evseSequenceResult.appendTestResult(dropped);
    }
    copyPosition();
    state.skipTestFlg = true;
}

ErrorCodeString EvseSequencer::skipCurrentTest()
{
    if (bench.status().operatingMode != S::EV_MODE_SEQUENCE)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    qInfo() << "Skipping current test";
    recordAndWindDown(QStringLiteral("Skipped"), false);
    return ErrorCodeString();
}

ErrorCodeString EvseSequencer::cancelCurrentTest(const ErrorCodeString& error)
{
    if (bench.status().operatingMode != S::EV_MODE_SEQUENCE)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    qInfo().noquote() << "Canceling current test" << error.toString();
    recordAndWindDown(recordedMessage(error), false);
    return ErrorCodeString();
}

ErrorCodeString EvseSequencer::cancelSequence(const ErrorCodeString& error)
{
    const S::EV_OPERATING_MODE mode = bench.status().operatingMode;
    if (mode != S::EV_MODE_SEQUENCE && mode != S::EV_MODE_DORNEL7_CALIBRATION)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    qInfo().noquote() << "Canceling test sequence!" << error.toString();
    recordAndWindDown(recordedMessage(error), true);
    return ErrorCodeString();
}

void EvseSequencer::metrologyStopped(const ErrorCodeString& reason)
{
    if (bench.status().operatingMode != S::EV_MODE_SEQUENCE)
        return;
    if (endReason.errorCode == ERR_NONE)
        endReason = reason;
    // Without samples the test's figures are not final, even past its target.
    state.testIsValid = false;
    if (!state.skipTestFlg)
        cancelSequence(reason);
}

void EvseSequencer::continued()
{
    if (bench.status().operatingMode == S::EV_MODE_SEQUENCE)
        gotoNextTest();
}

void EvseSequencer::gotoNextTest()
{
    bench.beep();
    S& status = bench.status();
    if (!state.queuedTests.isEmpty()) {
        const TestSetup run = state.queuedTests.takeFirst();
        status.activeTestSetup = run;
        status.activeTestResult = unrunResult(run);
        bench.clearWaitState();
        state.testIsValid = false;
        state.skipTestFlg = false;
        state.skipTestHandled = false;
        state.userPopupFlag = false;
        updateSubState(0);
        state.seqErrorList.clear();
        state.activeSeqError = SeqError();
        bench.beginRunLogs();
        qInfo().noquote() << "Starting next test. Index:" << run.testIndex << ", Itter:" << run.testIterations;
        return;
    }
    if (status.operatingMode == S::EV_MODE_SEQUENCE) {
        status.evseSequenceResult.endTime = bench.now();
        status.resultsSaved = false;
        copyPosition();
        qInfo() << "Finished sequence";
    } else if (status.operatingMode == S::EV_MODE_DORNEL7_CALIBRATION) {
        status.sequence = Sequence();
        status.evseSequenceResult = EvseSequenceResult();
        qInfo() << "Finished Dornel7 cal";
    }
    status.operatingMode = S::EV_MODE_IDLE;
    bench.enterIdle();
    if (endReason.errorCode != ERR_NONE) {
        bench.setWaitState(S::EV_WAIT_ERROR_MSG, recordedMessage(endReason));
        endReason = ErrorCodeString();
    }
}

void EvseSequencer::saveActiveTestResultAndGoToNextTest()
{
    S& status = bench.status();
    if (!(state.skipTestFlg && !state.testIsValid))
        status.evseSequenceResult.appendTestResult(status.activeTestResult);
    if (state.queuedTests.isEmpty()) {
        gotoNextTest();
        return;
    }
    bench.setWaitState(S::EV_WAIT_PAUSED, QStringLiteral("Press continue to start the next test"));
}

void EvseSequencer::updateSubState(qint32 next)
{
    state.subState = next;
    state.subState2 = 0;
    state.stateCounter = -1;
    state.stepStartMs = bench.nowMs();
    ++stepSerial;
}

qint64 EvseSequencer::stepElapsedMs() const
{
    return bench.nowMs() - state.stepStartMs;
}

std::function<bool()> EvseSequencer::stepGuard() const
{
    const quint64 serial = stepSerial;
    return [this, serial] { return stepSerial == serial; };
}

void EvseSequencer::promptUser(const ErrorCodeString& error)
{
    state.userPopupFlag = true;
    bench.askTryAgain(recordedMessage(error));
}

bool EvseSequencer::failed(const EvseCheck& check)
{
    switch (check.action) {
    case EvseCheck::Pass:
        return false;
    case EvseCheck::Prompt:
        promptUser(check.error);
        break;
    case EvseCheck::CancelTest:
        cancelCurrentTest(check.error);
        break;
    case EvseCheck::CancelSequence:
        cancelSequence(check.error);
        break;
    }
    return true;
}

void EvseSequencer::testingError(const QString& source, const ErrorCodeString& error)
{
    qWarning().noquote() << Q_FUNC_INFO << "Source:" << source << "Error:" << error.toString();
    if (bench.status().operatingMode != S::EV_MODE_SEQUENCE || state.skipTestFlg)
        return;
    state.seqErrorList.enqueue(SeqError(source, error));
    qInfo() << "seqErrorList size:" << state.seqErrorList.size();
}

void EvseSequencer::processSequenceMode()
{
    if (bench.status().userInputState != S::EV_WAIT_NONE)
        return;
    if (state.userPopupFlag) {
        handleErrorPrompt();
        return;
    }
    if (state.seqErrorList.isEmpty() || state.skipTestFlg)
        runActiveMachine();
    else
        handleWorkerError();
}

void EvseSequencer::handleErrorPrompt()
{
    state.userPopupFlag = false;
    if (bench.boolReply()) {
        const QString& source = state.activeSeqError.source;
        if (source == QLatin1String("CCM"))
            bench.ccmExitError();
        else if (source == QLatin1String("GFCI"))
            bench.gfciExitError();
        else if (source == QLatin1String("PERIF"))
            bench.perifExitError();
        else
            updateSubState(state.subState);
    } else {
        cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
    }
    state.activeSeqError = SeqError();
}

void EvseSequencer::runActiveMachine()
{
    ++state.stateCounter;
    switch (bench.status().activeTestSetup.testType) {
    case TestSetup::EvseSimulation:
        loadTest->process();
        break;
    case TestSetup::EvseManInTheMiddle:
        mitmTest->process();
        break;
    case TestSetup::EvseGfci:
        gfciTest->process();
        break;
    case TestSetup::EvseDiode:
        diodeTest->process();
        break;
    default:
        qWarning() << "Should not go here! Invalid testType!" << bench.status().activeTestSetup.testType;
        state.queuedTests.clear();
        bench.status().operatingMode = S::EV_MODE_IDLE;
        bench.enterIdle();
        bench.setWaitState(S::EV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown test type!"));
        break;
    }
}

bool EvseSequencer::pastPromptStep() const
{
    switch (bench.status().activeTestSetup.testType) {
    case TestSetup::EvseSimulation:
        return state.subState > 4;
    case TestSetup::EvseGfci:
        return state.subState > 3;
    case TestSetup::EvseDiode:
        return state.subState > 5;
    case TestSetup::EvseManInTheMiddle:
        return state.subState > 7;
    default:
        return true;
    }
}

void EvseSequencer::handleWorkerError()
{
    state.activeSeqError = state.seqErrorList.dequeue();
    const ErrorCodeString& error = state.activeSeqError.error;
    const auto keepOrCancel = [this, &error] {
        if (state.testIsValid) {
            qInfo().noquote() << "Error encountered but has valid result already:" << error.toString();
            state.skipTestFlg = true;
        } else {
            cancelCurrentTest(error);
        }
    };
    switch (error.errorCode) {
    case ERR_CUSTOM_MSG:
    case ERR_BAD_DATA:
    case ERR_CHARGER_NOT_CAPABLE_OF_800V_CHARGING:
        keepOrCancel();
        break;
    case ERR_INTERNAL:
    case ERR_WRONG_CHARGER:
        cancelSequence(error);
        break;
    default:
        if (pastPromptStep())
            keepOrCancel();
        else
            promptUser(error);
        break;
    }
}
