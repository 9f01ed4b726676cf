#include "MBoardFpga.h"

#include <QMutexLocker>

QMutex MBoardFpga::mutex;
QVector<quint8> MBoardFpga::readOnlyRegs(MBoardFpga::readOnlyCount, 0);
QVector<quint8> MBoardFpga::writeOnlyRegs(MBoardFpga::writeOnlyCount, 0);
bool MBoardFpga::stdOutModePending = false;

namespace {
// After entering fast mode the generator wants three more edges of the
// manual bit before it follows the increment.
constexpr int fastModeArmingToggles = 3;
}

MBoardFpga::MBoardFpga(std::shared_ptr<I_Clock> clock) : I_FpgaController(bus, address, resetGpio, std::move(clock)) {}

ErrorCodeString MBoardFpga::setControlBit(ControlBit bit, bool value)
{
    QMutexLocker locker(&mutex);
    return writeBitInReg(controlReg, bit, value);
}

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
    return setControlBit(AdcEnableBit, enabled);
}

ErrorCodeString MBoardFpga::setAdcStartCmd(bool start)
{
    return setControlBit(AdcStartBit, start);
}

ErrorCodeString MBoardFpga::setBuzzerEnabled(bool enabled)
{
    return setControlBit(BuzzerBit, enabled);
}

ErrorCodeString MBoardFpga::beep()
{
    QMutexLocker locker(&mutex);
    return toggleBitInReg(controlReg, BuzzerBit);
}

ErrorCodeString MBoardFpga::setStdOutValManual(bool value)
{
    return setControlBit(StdOutValueBit, !value);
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
    QMutexLocker locker(&mutex);
    return fastBitLocked();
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

Version MBoardFpga::getFpgaVersion() const
{
    return Version(readOnlyRegs.at(0), readOnlyRegs.at(1), readOnlyRegs.at(2), char(readOnlyRegs.at(3)));
}

// The first image kept its name one register lower, with register 6 unused.
QString MBoardFpga::getFpgaName() const
{
    static const QList<int> current{4, 5, 6, 7};
    static const QList<int> first{3, 4, 5, 7};
    const QList<int>& regs = getFpgaVersion() == Version(1, 0, 0, 'S') ? first : current;
    QString name;
    for (int reg : regs)
        name += QLatin1Char(char(readOnlyRegs.at(reg)));
    return name;
}

QVector<quint8>& MBoardFpga::getReadOnlyRegs()
{
    return readOnlyRegs;
}

QVector<quint8>& MBoardFpga::getWriteOnlyRegs()
{
    return writeOnlyRegs;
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
