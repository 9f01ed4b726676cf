#include "drivers/deviceDrivers/MBoardFpga.h"

MBoardFpga::MBoardFpga(std::shared_ptr<I_Clock> clock) : MainBoardFpga(std::move(clock)) {}

const QStringList& MBoardFpga::getKnownFpgaRevs() const
{
    static const QStringList revs{"1.2.0r", "1.2.1r"};
    return revs;
}

const QStringList& MBoardFpga::getKnownFpgaNames() const
{
    static const QStringList names{"EVMB"};
    return names;
}
