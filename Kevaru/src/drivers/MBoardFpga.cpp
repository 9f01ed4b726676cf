#include "MBoardFpga.h"

#include <QMutexLocker>

bool MBoardFpga::stdOutModePending = false;

namespace {
// After entering fast mode the generator wants three more edges of the
// manual bit before it follows the increment.
constexpr int fastModeArmingToggles = 3;
}

MBoardFpga::MBoardFpga(std::shared_ptr<I_Clock> clock) : BoardFpga(bus, address, resetGpio, std::move(clock)) {}

ErrorCodeString MBoardFpga::setMClkDivider(quint8 divider)
{
    QMutexLocker locker(&mutex);
    return writeReg(mclkDividerReg, divider);
}

ErrorCodeString MBoardFpga::setFastPulseInDivider(quint16 divider)
{
    QMutexLocker locker(&mutex);
    const ErrorCodeString high = writeReg(pulseInDividerHighReg, quint8(divider >> 8));
    if (high.errorCode != ERR_NONE)
        return high;
    return writeReg(pulseInDividerLowReg, quint8(divider & 0xFF));
}

ErrorCodeString MBoardFpga::setAdcsEnabled(bool enabled)
{
    return setBit(controlReg, AdcEnableBit, enabled);
}

ErrorCodeString MBoardFpga::setAdcStartCmd(bool start)
{
    return setBit(controlReg, AdcStartBit, start);
}

ErrorCodeString MBoardFpga::setBuzzerEnabled(bool enabled)
{
    return setBit(controlReg, BuzzerBit, enabled);
}

ErrorCodeString MBoardFpga::beep()
{
    QMutexLocker locker(&mutex);
    return toggleBitInReg(controlReg, BuzzerBit);
}

ErrorCodeString MBoardFpga::setStdOutValManual(bool value)
{
    return setBit(controlReg, StdOutValueBit, !value);
}

ErrorCodeString MBoardFpga::writeIncRateLocked(quint32 rate)
{
    for (int i = 0; i < 4; ++i) {
        const quint8 reg = quint8(incRateFirstReg + i);
        const quint8 byte = quint8(rate >> (8 * (3 - i)));
        if (writeOnlyRegs.at(reg) == byte)
            continue;
        const ErrorCodeString result = writeReg(reg, byte);
        if (result.errorCode != ERR_NONE)
            return result;
    }
    return toggleBitInReg(controlReg, StdOutValueBit);
}

ErrorCodeString MBoardFpga::setStdOutIncRate(quint32 rate)
{
    QMutexLocker locker(&mutex);
    return writeIncRateLocked(rate);
}

bool MBoardFpga::fastBitLocked() const
{
    return (writeOnlyRegs.at(controlReg) >> StdOutFastBit) & 1;
}

bool MBoardFpga::isStdOutFastPulseMode() const
{
    return shadowBit(controlReg, StdOutFastBit);
}

ErrorCodeString MBoardFpga::setStdOutMode(bool fast)
{
    QMutexLocker locker(&mutex);
    if (fast == fastBitLocked() && !stdOutModePending)
        return ErrorCodeString();
    ErrorCodeString result = writeBitInReg(controlReg, StdOutFastBit, fast);
    if (result.errorCode != ERR_NONE)
        return result;
    stdOutModePending = true;
    if (!fast) {
        result = writeBitInReg(controlReg, StdOutValueBit, false);
    } else {
        result = writeIncRateLocked(0);
        for (int i = 0; i < fastModeArmingToggles && result.errorCode == ERR_NONE; ++i)
            result = toggleBitInReg(controlReg, StdOutValueBit);
    }
    stdOutModePending = result.errorCode != ERR_NONE;
    return result;
}

// The first image kept its name one register lower, with register 6 unused.
QString MBoardFpga::getFpgaName() const
{
    return getFpgaVersion() == Version(1, 0, 0, 'S') ? nameFrom({3, 4, 5, 7}) : nameFrom({4, 5, 6, 7});
}

const QStringList& MBoardFpga::getKnownFpgaRevs() const
{
    static const QStringList revs{"1.0.0S", "1.0.0r", "1.0.1r", "1.1.0r", "1.2.0r", "1.2.1r", "1.2.2r"};
    return revs;
}

const QStringList& MBoardFpga::getKnownFpgaNames() const
{
    static const QStringList names{"ZVMB"};
    return names;
}
