/*
 * Fills in the identity the register file shows and works out the generator's frame rate from the
 * registers written to it.
 */
#include "sim/SimPazzikFpga.h"

#include "drivers/deviceDrivers/PazzikFpga.h"

namespace {
constexpr int nameRevisionRegister = 8;
constexpr double sampleClockHz = 157286400.0;
}

SimPazzikFpga::SimPazzikFpga() : SimFpgaRegisterFile(PazzikFpga::registerCount, PazzikFpga::registerCount)
{
    setDesign(QStringLiteral("Ludran3"), Version(2, 0, 0, 'P'));
}

void SimPazzikFpga::setDesign(const QString& model, const Version& revision, char nameRevision)
{
    // Register 3 is both the revision letter and the name's first character.
    const QString field = PazzikFpga::nameFieldOf(revision.revPatch, model);
    // The first character is left out because the revision already supplies it.
    setIdentity(revision, field.mid(1).toLatin1());
    setReadable(nameRevisionRegister, quint8(nameRevision));
}

quint8 SimPazzikFpga::writable(quint8 reg) const
{
    const QByteArray registers = writableRegisters();
    // A register beyond those held reads 0.
    return reg < registers.size() ? quint8(registers.at(reg)) : 0;
}

double SimPazzikFpga::wfgSampleRate() const
{
    return wfgSampleRateOf(writableRegisters());
}

double SimPazzikFpga::wfgSampleRateOf(const QByteArray& written)
{
    if (written.size() < 8)
        return 0.0;
    // Low byte first: 0x00 in register 6 and 0x14 in 7 make 5120, which gives 30720 frames a
    // second, or 512 a cycle at 60 Hz.
    const int divider = quint8(written.at(6)) | quint8(written.at(7)) << 8;
    return divider == 0 ? 0.0 : sampleClockHz / divider;
}
