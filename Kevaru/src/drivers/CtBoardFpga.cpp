/*
 * Controls the CT board by writing its FPGA registers: waveform and amplifier dividers, control
 * bits, burden potentiometers and phase relays. What was last written is kept in writeOnlyRegs,
 * and the relay state, the potentiometer codes and changes to part of a relay register work from
 * that copy. Methods that need several writes hold the mutex across them and give up at the first
 * error, which they return.
 */
#include "CtBoardFpga.h"

#include <QDebug>
#include <QMutexLocker>

#include <cmath>


namespace {
// Where each phase's three relay bits sit.
struct RelayBits
{
    quint8 reg;
    quint8 shift;
};
// Indexed by phase, 0 to 2. The first two share one register, three bits each, starting at bit 0
// and bit 4.
constexpr RelayBits relayBits[] = {{CtBoardFpga::relayABReg, 0}, {CtBoardFpga::relayABReg, 4},
                                   {CtBoardFpga::relayCAmpReg, 0}};
constexpr quint8 relayMask = 0x7;
}

CtBoardFpga::CtBoardFpga(std::shared_ptr<I_Clock> clock) : BoardFpga(bus, address, resetGpio, std::move(clock)) {}

bool CtBoardFpga::isRelayState(quint8 value)
{
    return value == RLY_STATE_CUSTOMER_LOAD || value == RLY_STATE_DRIVE_FROM_LOADBOX || value == RLY_STATE_TRANSITION
           || value == RLY_STATE_BURDEN_TEST;
}

// Only the low 16 bits of a divider reach the FPGA; the high byte follows
// the low one only when that was accepted.
ErrorCodeString CtBoardFpga::writeDivider(quint8 lowReg, double divider)
{
    // A divider of 1000.4 rounds to 1000, 0x03E8: 0xE8 goes to the low register and 0x03 to the
    // next one. 70000 would wrap to 4464.
    const quint16 value = quint16(qint64(std::round(divider)) & 0xFFFF);
    const ErrorCodeString low = writeReg(lowReg, quint8(value & 0xFF));
    if (low.errorCode != ERR_NONE)
        return low;
    return writeReg(quint8(lowReg + 1), quint8(value >> 8));
}

ErrorCodeString CtBoardFpga::setWfgFrequency(double frequency, quint32 pointsPerCycle, bool enableLineLock)
{
    QMutexLocker locker(&mutex);
    // Line lock is changed only once both divider bytes are accepted.
    const ErrorCodeString divider = writeDivider(dacDividerLowReg, dividedClockHz / (pointsPerCycle * frequency));
    if (divider.errorCode != ERR_NONE)
        return divider;
    return writeBitInReg(controlReg, LineLockBit, enableLineLock);
}

ErrorCodeString CtBoardFpga::setAmplifierSyncFrequency(double frequency)
{
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(frequency >= 1 && frequency <= 200000))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Amplifier sync frequency must be between 1 to 200000"));
    QMutexLocker locker(&mutex);
    return writeDivider(ampDividerLowReg, dividedClockHz / frequency);
}

ErrorCodeString CtBoardFpga::setDacEnabled(bool enabled)
{
    return setBit(controlReg, DacBit, enabled);
}

bool CtBoardFpga::getDacsEnabled() const
{
    return shadowBit(controlReg, DacBit);
}

ErrorCodeString CtBoardFpga::setAdmittanceEnabled(bool enabled)
{
    return setBit(controlReg, AdmittanceBit, enabled);
}

ErrorCodeString CtBoardFpga::setBurdenRelayEnabled(bool enabled)
{
    return setBit(controlReg, BurdenRelayBit, enabled);
}

ErrorCodeString CtBoardFpga::setBurdenEnabled(bool enabled)
{
    return setBit(controlReg, BurdenBit, enabled);
}

ErrorCodeString CtBoardFpga::setBurdenSpiEnabled(bool enabled)
{
    return writeBitInReg(controlReg, BurdenLoadBit, enabled);
}

ErrorCodeString CtBoardFpga::setBurdenResistance(quint8 rdac1, quint8 rdac2)
{
    // Both codes are written before the load bit is taken low and then high. A failed write skips
    // the rest, so no load pulse follows a code that was not accepted.
    QMutexLocker locker(&mutex);
    ErrorCodeString result = writeReg(rdac1Reg, rdac1);
    if (result.errorCode == ERR_NONE)
        result = writeReg(rdac2Reg, rdac2);
    if (result.errorCode == ERR_NONE)
        result = setBurdenSpiEnabled(false);
    if (result.errorCode == ERR_NONE)
        result = setBurdenSpiEnabled(true);
    return result;
}

void CtBoardFpga::getRDacs(quint8& rdac1, quint8& rdac2) const
{
    // One lock covers both reads, so the pair cannot come from two different setBurdenResistance
    // calls.
    QMutexLocker locker(&mutex);
    rdac1 = writeOnlyRegs.at(rdac1Reg);
    rdac2 = writeOnlyRegs.at(rdac2Reg);
}

ErrorCodeString CtBoardFpga::setAmplifierEnabled(quint8 chan, bool enabled)
{
    if (chan < 3 || chan > 5)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Wrong phase value for FpgaControllerCT::setAmplifierEnabled"));
    QMutexLocker locker(&mutex);
    // Channels 3 to 5 use bits 4 to 6, clear of the relay bits 0 to 2 of the third phase in the
    // same register.
    return writeBitInReg(relayCAmpReg, quint8(chan + 1), enabled);
}

ErrorCodeString CtBoardFpga::setRelayControlReg(quint8 phase, RELAY_STATE nState)
{
    if (phase > 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Wrong phase value for CtBoardFpga::setRelayControlReg"));
    if (!isRelayState(nState))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid relay state"));
    const RelayBits bits = relayBits[phase];
    QMutexLocker locker(&mutex);
    // Clears only this phase's three bits. For phase 1 the mask is 0x70, so 0x8F is kept and phase
    // 0 stays as it was.
    const quint8 kept = writeOnlyRegs.at(bits.reg) & quint8(~(relayMask << bits.shift));
    return writeReg(bits.reg, quint8(kept | (nState << bits.shift)));
}

CtBoardFpga::RELAY_STATE CtBoardFpga::getRelayState(quint8 phase) const
{
    // There is no error to return here, so a wrong phase is logged and answered with the state of
    // phase 0.
    if (phase > 2) {
        qWarning() << Q_FUNC_INFO << "Wrong phase value";
        phase = 0;
    }
    const RelayBits bits = relayBits[phase];
    QMutexLocker locker(&mutex);
    return RELAY_STATE((writeOnlyRegs.at(bits.reg) >> bits.shift) & relayMask);
}

// The first image kept its name one register lower.
QString CtBoardFpga::getFpgaName() const
{
    return getFpgaVersion() == Version(1, 0, 0, 'S') ? nameFrom({3, 4, 5, 6}) : nameFrom({4, 5, 6, 7});
}

const QStringList& CtBoardFpga::getKnownFpgaRevs() const
{
    static const QStringList revs{"1.0.0S", "1.0.0r", "1.0.1r", "1.1.0r"};
    return revs;
}

const QStringList& CtBoardFpga::getKnownFpgaNames() const
{
    static const QStringList names{"ZVCT"};
    return names;
}
