/*
 * Decides what a device error does to the test or mode in progress, going by the bench's status.
 * Reported errors go through react, which either asks the operator to restart, by way of
 * askRestart, or ends the work and shows the error. The other entry points mark the running
 * measurement as spoilt in the sequence engine, except that outside a sequence a refused board
 * order falls back to react.
 */
#include "workers/DeviceErrors.h"

#include "workers/I_KevaruBench.h"

#include <QDebug>

namespace {
using S = KevaruStatus;
using T = TestSetup;
}

const QString& DeviceErrors::probeLostReason()
{
    static const QString text = QStringLiteral("Invalid: probe disconnected");
    return text;
}

bool DeviceErrors::boardOrderFailed(const ErrorCodeString& err)
{
    if (bench.unitStatus().operatingMode != S::ZV_MODE_SEQUENCE) {
        react(err, false);
        return false;
    }
    bench.sequenceEngine().measurementSpoilt(err.toString());
    return true;
}

void DeviceErrors::samplesLost()
{
    const T::TestType type = bench.unitStatus().activeTestSetup.testType;
    if (type == T::CtVerification || type == T::VtVerification)
        return;
    bench.sequenceEngine().measurementSpoilt(SequenceEngine::samplesLostReason());
}

void DeviceErrors::probeLost(int port)
{
    const KevaruStatus& status = bench.unitStatus();
    const T::TestType type = status.activeTestSetup.testType;
    const bool readsProbes = type == T::CtRatio || type == T::CtRatioAndBurden || T::isSiteScanTest(type)
                             || (T::isMeterTest(type) && status.probesAsCurrentChans);
    if (!readsProbes)
        return;
    // Port 0 is logged as A, port 2 as C.
    qWarning().noquote() << Q_FUNC_INFO << "Probe" << QChar('A' + port) << "left during the test";
    bench.sequenceEngine().measurementSpoilt(probeLostReason());
}

void DeviceErrors::react(const ErrorCodeString& err, bool fromGenerator)
{
    const KevaruStatus& status = bench.unitStatus();
    const bool sequence = status.operatingMode == S::ZV_MODE_SEQUENCE;
    const bool admittance = status.activeTestResult.testType() == TestSetup::CtAdmittance;
    // All four conditions must hold. Lost feedback reported by anything but the generator, or
    // during another test, falls through to the general handling below and ends the sequence.
    if (err.errorCode == ERR_WFG_FEEDBACK && fromGenerator && sequence && admittance)
        return askRestart(err, QStringLiteral("Circuit may be open. Check the test switch, then hit Enter to restart."),
                          QStringLiteral("TRY AGAIN"));
    if (err.errorCode == ERR_WFG_OPEN_CIRCUIT && sequence)
        return askRestart(err, QStringLiteral("Detected an open circuit. Please fix the current cables.\r\nContinue?"),
                          QStringLiteral("CONTINUE"));
    // Checked before anything is stopped, so a report of no error neither cancels a sequence nor
    // sends the unit to idle.
    if (err.errorCode == ERR_NONE)
        return;
    if (sequence)
        bench.sequenceEngine().cancel(err);
    else
        bench.goIdle();
    bench.setPrompt(S::ZV_WAIT_ERROR_MSG, err.errorString);
}

// The test starts over from its setup once the operator accepts; the
// failure taken then is the error itself, not the question's text.
void DeviceErrors::askRestart(const ErrorCodeString& err, const QString& message, const QString& acceptButton)
{
    bench.wfgPowerOff(true);
    // A fresh result built from the same setup drops whatever the interrupted run had gathered,
    // once the generator has been told to stop.
    bench.unitStatus().activeTestResult = GenTestResult(bench.unitStatus().activeTestSetup);
    bench.setFailure(err);
    bench.failurePrompt(err.errorCode, message, QStringLiteral("CANCEL"), acceptButton);
    bench.setFailure(err);
}
