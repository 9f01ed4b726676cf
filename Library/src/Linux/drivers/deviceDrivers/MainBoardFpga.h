#pragma once

#include "Linux/drivers/deviceDrivers/BoardFpga.h"

// What the main-board FPGAs of the field and charger testers share: the
// converters' master-clock divider and start line, the fast pulse input's
// divider, the beeper and the standard-pulse generator, in one register map.
// Each program's driver adds its identity and its own bits.
template<typename Board>
class MainBoardFpga : public BoardFpga<Board>
{
public:
    // Where both testers have it: I2C bus 2, address 9, reset on GPIO 41.
    static constexpr quint8 bus = 2;
    static constexpr quint8 address = 9;
    static constexpr qint32 resetGpio = 41;
    // Register 0's bits.
    enum ControlBit : quint8 {
        StdOutFastBit = 0,
        StdOutValueBit = 1,
        BuzzerBit = 2,
        AdcStartBit = 3,
    };
    static constexpr quint8 controlReg = 0;
    static constexpr quint8 mclkDividerReg = 1;
    static constexpr quint8 pulseInDividerHighReg = 2;
    static constexpr quint8 pulseInDividerLowReg = 3;
    static constexpr quint8 incRateFirstReg = 4; // most significant byte

    ErrorCodeString setMClkDivider(quint8 divider)
    {
        QMutexLocker locker(&Base::mutex);
        return this->writeReg(mclkDividerReg, divider);
    }
    // The low byte only once the high one was taken.
    ErrorCodeString setFastPulseInDivider(quint16 divider)
    {
        QMutexLocker locker(&Base::mutex);
        const ErrorCodeString high = this->writeReg(pulseInDividerHighReg, quint8(divider >> 8));
        if (high.errorCode != ERR_NONE)
            return high;
        return this->writeReg(pulseInDividerLowReg, quint8(divider & 0xFF));
    }
    ErrorCodeString setAdcStartCmd(bool start) { return this->setBit(controlReg, AdcStartBit, start); }
    // Each inversion of the bit is one beep.
    ErrorCodeString beep()
    {
        QMutexLocker locker(&Base::mutex);
        return this->toggleBitInReg(controlReg, BuzzerBit);
    }
    // The output's level is the bit inverted.
    ErrorCodeString setStdOutValManual(bool value) { return this->setBit(controlReg, StdOutValueBit, !value); }
    // Bytes that did not change cost no transfer; then bit 1 of register 0
    // is inverted to make the generator take the new rate.
    ErrorCodeString setStdOutIncRate(quint32 rate)
    {
        QMutexLocker locker(&Base::mutex);
        return writeIncRateLocked(rate);
    }
    // A change of mode broken off by a bus failure is completed by the next
    // call with the same mode.
    ErrorCodeString setStdOutMode(bool fast)
    {
        QMutexLocker locker(&Base::mutex);
        if (fast == fastBitLocked() && !stdOutModePending)
            return ErrorCodeString();
        ErrorCodeString result = this->writeBitInReg(controlReg, StdOutFastBit, fast);
        if (result.errorCode != ERR_NONE)
            return result;
        stdOutModePending = true;
        if (!fast) {
            result = this->writeBitInReg(controlReg, StdOutValueBit, false);
        } else {
            result = writeIncRateLocked(0);
            for (int i = 0; i < fastModeArmingToggles && result.errorCode == ERR_NONE; ++i)
                result = this->toggleBitInReg(controlReg, StdOutValueBit);
        }
        stdOutModePending = result.errorCode != ERR_NONE;
        return result;
    }
    bool isStdOutFastPulseMode() const { return this->shadowBit(controlReg, StdOutFastBit); }

protected:
    explicit MainBoardFpga(std::shared_ptr<I_Clock> clock) : BoardFpga<Board>(bus, address, resetGpio, std::move(clock))
    {
    }
    using Base = BoardFpga<Board>;

private:
    // After entering fast mode the generator wants three more edges of the
    // manual bit before it follows the increment.
    static constexpr int fastModeArmingToggles = 3;

    ErrorCodeString writeIncRateLocked(quint32 rate)
    {
        for (int i = 0; i < 4; ++i) {
            const quint8 reg = quint8(incRateFirstReg + i);
            const quint8 byte = quint8(rate >> (8 * (3 - i)));
            if (Base::writeOnlyRegs.at(reg) == byte)
                continue;
            const ErrorCodeString result = this->writeReg(reg, byte);
            if (result.errorCode != ERR_NONE)
                return result;
        }
        return this->toggleBitInReg(controlReg, StdOutValueBit);
    }
    bool fastBitLocked() const { return (Base::writeOnlyRegs.at(controlReg) >> StdOutFastBit) & 1; }

    // A mode change whose later writes failed: the mode bit already shows it.
    static inline bool stdOutModePending = false;
};
