#pragma once

#include "Common/structs/staticStructs/YarloModel.h"
#include "sim/SimBenchScenario.h"

#include <QVector>

#include <array>
#include <complex>

// The lines of the console that change what its inputs carry.
struct SimBenchLines
{
    bool c = false;   // inputs on the external calibration terminals (left open on the bench)
    bool eb1 = false; // voltage comparator: reference through the ratio-mismatch divider
    bool e = false;   // current comparator: E and S together select the reference's 1 A tap
    bool s = false;
    bool ratioMismatch = false; // "Boralt-A1X": demagnetising resistor in the TUT's secondary
    bool fpgaRunning = true;
    bool convertersOn = true; // decides only whether a wrong converter clock is reported
};

// The comparator bench as circuits: an ideal reference transformer and the
// transformer under test on one primary, the error channel carrying the
// difference of the two secondaries (TUT minus reference, so that reference
// plus error rebuilds the TUT), and the burden on the TUT's secondary. Gives
// what each of the six inputs carries, per harmonic order, as RMS phasors in
// engineering units (amperes or volts) with the reference's primary at 0
// degrees; a phasor's angle leads when positive.
class SimBenchPhysics
{
public:
    struct Component
    {
        qint32 order = 1;
        std::complex<double> phasor;
    };
    using Channel = QVector<Component>;
    using Inputs = std::array<Channel, 6>;

    SimBenchPhysics() = delete;

    static Inputs inputs(const SimBenchScenario& scenario, const SimBenchLines& lines);
};
