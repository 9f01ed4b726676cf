#pragma once

#include "Linux/drivers/deviceDrivers/MainBoardFpga.h"

// The field tester's main-board FPGA: the library's main-board register map
// with the converters' enable line and a continuous buzzer. Several parts of
// the program hold an object of this class; the register shadows and the lock
// are class data, so all of them see and change one FPGA.
class MBoardFpga : public MainBoardFpga<MBoardFpga>
{
public:
    // Register 0's bit beyond the shared ones.
    static constexpr quint8 AdcEnableBit = 4;

    explicit MBoardFpga(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    ErrorCodeString setAdcsEnabled(bool enabled);
    ErrorCodeString setBuzzerEnabled(bool enabled);

    QString getFpgaName() const override;
    const QStringList& getKnownFpgaRevs() const override;
    const QStringList& getKnownFpgaNames() const override;
    QString getFpgaSimpleName() const override { return QStringLiteral("MB"); }
    QString getJedFilePath() const override { return QStringLiteral(":/Kevaru_FPGA/MBBoard/Kevaru_MBBoard.jed"); }
};
