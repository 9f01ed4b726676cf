#include "workers/sequencer/EvseRunControl.h"

#include "workers/sequencer/EvseTestProcedure.h"
#include "workers/sequencer/I_EvseBench.h"

#include <QDebug>

using S = DromilStatus;

namespace {
QString recordedMessage(const ErrorCodeString& error)
{
    return error.errorString.isEmpty() ? QStringLiteral("Error: %1.").arg(error.errorCode) : error.errorString;
}
}

EvseRunControl::EvseRunControl(I_EvseBench& bench)
    : bench(bench), records(bench, state), sequenceEngine(bench, records, rules()),
      procedures(bench, *this, sequenceEngine)
{
}

SequenceEngine::Rules EvseRunControl::rules()
{
    SequenceEngine::Rules charger;
    charger.beepEveryTest = true;
    charger.pauseBetweenTests = false;
    charger.continuePrompt = QStringLiteral("Press continue to start the next test");
    charger.windDown = [this](const QString& text) { windDown(text); };
    charger.windingDown = [this] { return state.skipTestFlg; };
    charger.filedText = recordedMessage;
    return charger;
}

ErrorCodeString EvseRunControl::gotoSequenceMode(const Sequence& sequence)
{
    return sequenceEngine.start(sequence);
}

ErrorCodeString EvseRunControl::redoTest(qint32 index, qint32 iteration)
{
    return sequenceEngine.redo(index, iteration, 0, 0);
}

ErrorCodeString EvseRunControl::skipCurrentTest()
{
    qInfo() << "Skipping current test";
    return sequenceEngine.skip();
}

ErrorCodeString EvseRunControl::cancelCurrentTest(const ErrorCodeString& error)
{
    qInfo().noquote() << "Canceling current test" << error.toString();
    return sequenceEngine.cancelTest(error);
}

ErrorCodeString EvseRunControl::cancelSequence(const ErrorCodeString& error)
{
    qInfo().noquote() << "Canceling test sequence!" << error.toString();
    // The calibration's one run ends by itself on the next tick.
    if (bench.status().operatingMode == S::EV_MODE_DORNEL7_CALIBRATION)
        return ErrorCodeString();
    return sequenceEngine.cancel(error);
}

void EvseRunControl::metrologyStopped(const ErrorCodeString& reason)
{
    sequenceEngine.abort(reason);
    // Without its samples the running test's figures are not final, even
    // past its target: it winds down ungraded and files nothing more.
    state.testIsValid = false;
}

void EvseRunControl::samplesLost()
{
    sequenceEngine.measurementSpoilt(SequenceEngine::samplesLostReason());
}

void EvseRunControl::continued()
{
    if (bench.inSequenceMode())
        sequenceEngine.nextTest();
}

// The running test is filed already; its machine undoes what it started on
// its next tick and files nothing more unless it had measured.
void EvseRunControl::windDown(const QString& filedText)
{
    bench.status().activeTestResult.testError = filedText;
    records.takePosition();
    state.skipTestFlg = true;
}

void EvseRunControl::testStarting()
{
    bench.clearWaitState();
    state.testIsValid = false;
    state.skipTestFlg = false;
    state.skipTestHandled = false;
    state.userPopupFlag = false;
    state.seqErrorList.clear();
    state.activeSeqError = SeqError();
    bench.beginRunLogs();
}

void EvseRunControl::saveActiveTestResultAndGoToNextTest()
{
    sequenceEngine.finishTest();
}

void EvseRunControl::updateSubState(qint32 next)
{
    state.subState = next;
    state.subState2 = 0;
    state.stateCounter = -1;
    state.stepStartMs = bench.nowMs();
    ++stepSerial;
}

qint64 EvseRunControl::stepElapsedMs() const
{
    return bench.nowMs() - state.stepStartMs;
}

std::function<bool()> EvseRunControl::stepGuard() const
{
    const quint64 serial = stepSerial;
    return [this, serial] { return stepSerial == serial; };
}

void EvseRunControl::promptUser(const ErrorCodeString& error)
{
    state.userPopupFlag = true;
    bench.askTryAgain(recordedMessage(error));
}

bool EvseRunControl::failed(const EvseCheck& check)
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

void EvseRunControl::testingError(const QString& source, const ErrorCodeString& error)
{
    qWarning().noquote() << Q_FUNC_INFO << "Source:" << source << "Error:" << error.toString();
    if (!bench.inSequenceMode() || state.skipTestFlg)
        return;
    state.seqErrorList.enqueue(SeqError(source, error));
    qInfo() << "seqErrorList size:" << state.seqErrorList.size();
}

void EvseRunControl::processSequenceMode()
{
    sequenceEngine.tick();
}

void EvseRunControl::step(EvseTestProcedure& procedure, qint32 lastPromptStep)
{
    if (state.userPopupFlag) {
        handleErrorPrompt();
        return;
    }
    if (state.seqErrorList.isEmpty() || state.skipTestFlg) {
        ++state.stateCounter;
        procedure.process();
    } else {
        handleWorkerError(lastPromptStep);
    }
}

void EvseRunControl::handleErrorPrompt()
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

void EvseRunControl::handleWorkerError(qint32 lastPromptStep)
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
        if (state.subState > lastPromptStep)
            keepOrCancel();
        else
            promptUser(error);
        break;
    }
}
