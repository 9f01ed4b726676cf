#pragma once

#include "drivers/BoardFpga.h"

// The main board's FPGA: the metrology converters' clock, enable and start
// lines, the buzzer and the standard-pulse generator. Several parts of the
// program hold an object of this class; the register shadows and the lock are
// class data, so all of them see and change one FPGA.
class MBoardFpga : public BoardFpga<MBoardFpga>
{
public:
    static constexpr quint8 bus = 2;
    static constexpr quint8 address = 9;
    static constexpr qint32 resetGpio = 41;

    explicit MBoardFpga(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    ErrorCodeString setMClkDivider(quint8 divider);
    ErrorCodeString setFastPulseInDivider(quint16 divider);
    ErrorCodeString setAdcsEnabled(bool enabled);
    ErrorCodeString setAdcStartCmd(bool start);
    ErrorCodeString setBuzzerEnabled(bool enabled);
    ErrorCodeString beep();
    ErrorCodeString setStdOutValManual(bool value);
    // Bytes that did not change cost no transfer; then bit 1 of register 0
    // is inverted to make the generator take the new rate.
    ErrorCodeString setStdOutIncRate(quint32 rate);
    // A change of mode broken off by a bus failure is completed by the next
    // call with the same mode.
    ErrorCodeString setStdOutMode(bool fast);
    bool isStdOutFastPulseMode() const;

    QString getFpgaName() const override;
    const QStringList& getKnownFpgaRevs() const override;
    const QStringList& getKnownFpgaNames() const override;
    QString getFpgaSimpleName() const override { return QStringLiteral("MB"); }
    QString getJedFilePath() const override { return QStringLiteral(":/Kevaru_FPGA/MBBoard/Kevaru_MBBoard.jed"); }

    // Register 0's bits.
    enum ControlBit : quint8 {
        StdOutFastBit = 0,
        StdOutValueBit = 1,
        BuzzerBit = 2,
        AdcStartBit = 3,
        AdcEnableBit = 4,
    };
    static constexpr quint8 controlReg = 0;
    static constexpr quint8 mclkDividerReg = 1;
    static constexpr quint8 pulseInDividerHighReg = 2;
    static constexpr quint8 pulseInDividerLowReg = 3;
    static constexpr quint8 incRateFirstReg = 4; // most significant byte

private:
    ErrorCodeString writeIncRateLocked(quint32 rate);
    bool fastBitLocked() const;

    // A mode change whose later writes failed: the mode bit already shows it.
    static bool stdOutModePending;
};
