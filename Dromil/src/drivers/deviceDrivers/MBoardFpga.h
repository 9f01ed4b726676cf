#pragma once

#include "Linux/drivers/deviceDrivers/MainBoardFpga.h"

// The charger tester's main-board FPGA: the library's main-board register
// map under the "EVMB" identity. The core, the metrology engine and the pulse
// engine each hold an object; the register shadows and the lock are class
// data, so all of them see and change one FPGA.
class MBoardFpga : public MainBoardFpga<MBoardFpga>
{
public:
    static inline const Version latestRev = Version(1, 2, 1, 'r');

    explicit MBoardFpga(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    QString getFpgaName() const override { return nameFrom({4, 5, 6, 7}); }
    const QStringList& getKnownFpgaRevs() const override;
    const QStringList& getKnownFpgaNames() const override;
    QString getFpgaSimpleName() const override { return QStringLiteral("MB"); }
    QString getJedFilePath() const override { return QStringLiteral(":/Dromil_FPGA/MainBoard/Dromil_MainBoard.jed"); }
};
