#pragma once

#include "Common/structs/ErrorCodeString.h"

class I_KevaruBench;

// What the unit does with an error its engines or its monitor report: an
// open current circuit in a sequence (or the generator's lost feedback in an
// admittance test) asks whether to restart the test; any other error ends
// the sequence, or the mode, for idle and shows the error.
class DeviceErrors
{
public:
    explicit DeviceErrors(I_KevaruBench& bench) : bench(bench) {}

    void react(const ErrorCodeString& err, bool fromGenerator);

private:
    void askRestart(const ErrorCodeString& err, const QString& message, const QString& acceptButton);

    I_KevaruBench& bench;
};
