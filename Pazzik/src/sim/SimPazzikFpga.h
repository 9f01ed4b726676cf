#pragma once

#include "Common/structs/Version.h"
#include "Sim/SimFpgaRegisterFile.h"

#include <QString>

// The register file of the meter test board's main-board FPGA: ten readable
// registers (revision, the five-character name field from register 3, the
// name revision at 8) and ten writable ones. A Ludran3 design at 2.0.0P,
// name revision A, after power-on.
class SimPazzikFpga : public SimFpgaRegisterFile
{
public:
    SimPazzikFpga();

    // The model as "Ludran1" to "Ludran4"; its name field takes the
    // revision's letter.
    void setDesign(const QString& model, const Version& revision, char nameRevision = 'A');

    quint8 writable(quint8 reg) const;
    // The sample clock the waveform generator runs at, from registers 6 and 7.
    double wfgSampleRate() const;
    // The generator's frames a second from the written registers (the
    // divider in 6 and 7): 157286400 / divider, 0 without one.
    static double wfgSampleRateOf(const QByteArray& writableRegisters);
};
