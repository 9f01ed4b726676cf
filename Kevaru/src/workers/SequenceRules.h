#pragma once

#include "Common/structs/ErrorCodeString.h"

class I_KevaruBench;
class Sequence;

// The field tester's rules for its sequences: when a test may start (no
// start-up or calibration error, not too hot, not busy; a redo also while a
// sequence runs) and which sequences it can run (its own device type, no
// test it has no procedure for, waveforms the meter and the generator
// accept, an advanced setup that delivers energy).
class SequenceRules
{
public:
    explicit SequenceRules(I_KevaruBench& bench) : bench(bench) {}

    ErrorCodeString readyToRun(bool redo) const;
    ErrorCodeString checkSequence(const Sequence& sequence) const;

private:
    I_KevaruBench& bench;
};
