#include "workers/DeviceErrors.h"

#include "workers/I_KevaruBench.h"

namespace {
using S = KevaruStatus;
}

void DeviceErrors::react(const ErrorCodeString& err, bool fromGenerator)
{
    const KevaruStatus& status = bench.unitStatus();
    const bool sequence = status.operatingMode == S::ZV_MODE_SEQUENCE;
    const bool admittance = status.activeTestResult.testType() == TestSetup::CtAdmittance;
    if (err.errorCode == ERR_WFG_FEEDBACK && fromGenerator && sequence && admittance)
        return askRestart(err, QStringLiteral("Circuit may be open. Check the test switch, then hit Enter to restart."),
                          QStringLiteral("TRY AGAIN"));
    if (err.errorCode == ERR_WFG_OPEN_CIRCUIT && sequence)
        return askRestart(err, QStringLiteral("Detected an open circuit. Please fix the current cables.\r\nContinue?"),
                          QStringLiteral("CONTINUE"));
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
    bench.unitStatus().activeTestResult = GenTestResult(bench.unitStatus().activeTestSetup);
    bench.setFailure(err);
    bench.failurePrompt(err.errorCode, message, QStringLiteral("CANCEL"), acceptButton);
    bench.setFailure(err);
}
