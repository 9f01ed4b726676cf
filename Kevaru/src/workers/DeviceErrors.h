#pragma once

#include "Common/structs/ErrorCodeString.h"

class I_KevaruBench;

// What the unit does with an error its engines or its monitor report: an
// open current circuit in a sequence (or the generator's lost feedback in an
// admittance test) asks whether to restart the test; any other error ends
// the sequence, or the mode, for idle and shows the error. Records lost on
// the way from the converters, or a probe gone, spoil the running test that
// reads them: it files invalid with the reason, never as a pass or fail.
class DeviceErrors
{
public:
    static const QString& probeLostReason();

    explicit DeviceErrors(I_KevaruBench& bench) : bench(bench) {}

    void react(const ErrorCodeString& err, bool fromGenerator);
    // An order the CT board did not take. In a sequence it came within a
    // procedure's step, which may hold the running result: the test is
    // spoilt with the error at once, and true asks the caller to report the
    // error (react) once the step has returned. Elsewhere it is reported now.
    bool boardOrderFailed(const ErrorCodeString& err);
    // Every test reads the converters but the nameplate verifications.
    void samplesLost();
    // The probe at the port left; the test spoilt if it reads the probes:
    // a CT test of the ratio, a site scan, a meter test on the probes as
    // its currents.
    void probeLost(int port);

private:
    void askRestart(const ErrorCodeString& err, const QString& message, const QString& acceptButton);

    I_KevaruBench& bench;
};
