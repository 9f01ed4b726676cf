/*
 * Switches the converters and the buzzer through single bits of the control register, and tells
 * which FPGA revisions and names the program knows. Where the name is read from depends on the
 * revision the FPGA reports.
 */
#include "MBoardFpga.h"

MBoardFpga::MBoardFpga(std::shared_ptr<I_Clock> clock) : MainBoardFpga(std::move(clock)) {}

ErrorCodeString MBoardFpga::setAdcsEnabled(bool enabled)
{
    return setBit(controlReg, AdcEnableBit, enabled);
}

ErrorCodeString MBoardFpga::setBuzzerEnabled(bool enabled)
{
    return setBit(controlReg, BuzzerBit, enabled);
}

// The first image kept its name one register lower, with register 6 unused.
QString MBoardFpga::getFpgaName() const
{
    return getFpgaVersion() == Version(1, 0, 0, 'S') ? nameFrom({3, 4, 5, 7}) : nameFrom({4, 5, 6, 7});
}

const QStringList& MBoardFpga::getKnownFpgaRevs() const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const QStringList revs{"1.0.0S", "1.0.0r", "1.0.1r", "1.1.0r", "1.2.0r", "1.2.1r", "1.2.2r"};
    return revs;
}

const QStringList& MBoardFpga::getKnownFpgaNames() const
{
    static const QStringList names{"ZVMB"};
    return names;
}
