#pragma once

#include "Sim/SimFpgaRegisterFile.h"

// The register file of the console's main-board FPGA design: revision
// 1.3.4Q and the name "QM58VD" read from registers 0 to 8 (register 3, the
// patch letter, is also the name's first character), and the control
// register 0 that clocks the converters and drives the buzzer.
class SimConsoleFpga : public SimFpgaRegisterFile
{
public:
    SimConsoleFpga();

    quint8 control() const;
    // What register 0 asks of the converters: samples per second from the
    // master clock (the converters take 512 clocks per sample) and the line
    // frequency the clock is chosen for.
    double converterSampleRate() const;
    double lineFrequency() const;
    bool buzzerOn() const;
};
