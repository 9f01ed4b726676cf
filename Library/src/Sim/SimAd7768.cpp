#include "SimAd7768.h"

#include <QMutexLocker>

#include <cstring>

namespace {
constexpr quint8 kDataControl = 0x06;
constexpr quint8 kReadFlag = 0x80;
}

SimAd7768::SimAd7768()
{
    resetLocked();
    resets = 0;
}

quint8 SimAd7768::registerValue(quint8 reg) const
{
    QMutexLocker locker(&mutex);
    return reg < registers.size() ? registers[reg] : 0;
}

int SimAd7768::softResets() const
{
    QMutexLocker locker(&mutex);
    return resets;
}

void SimAd7768::setFault(SimAd7768Fault newFault)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
}

QByteArray SimAd7768::transfer(const QByteArray& mosi, quint8 bitsPerWord, quint32)
{
    QMutexLocker locker(&mutex);
    // spidev hands 16-bit words over in the processor's byte order; with
    // 8-bit words the register byte goes first on the wire.
    for (int i = 0; i + 1 < mosi.size(); i += 2) {
        quint16 word = 0;
        if (bitsPerWord == 16)
            std::memcpy(&word, mosi.constData() + i, sizeof(word));
        else
            word = static_cast<quint16>((static_cast<quint8>(mosi.at(i)) << 8) | static_cast<quint8>(mosi.at(i + 1)));
        const auto reg = static_cast<quint8>(word >> 8);
        if (fault != SimAd7768Fault::Unpowered && !(reg & kReadFlag))
            writeLocked(reg, static_cast<quint8>(word & 0xFF));
    }
    return QByteArray();
}

void SimAd7768::writeLocked(quint8 reg, quint8 value)
{
    if (reg >= registers.size())
        return;
    if (reg == kDataControl) {
        const quint8 resetBits = value & 0x03;
        if (resetArmed && resetBits == 2) {
            resetArmed = false;
            resetLocked();
            return;
        }
        resetArmed = resetBits == 3;
    }
    registers[reg] = value;
}

void SimAd7768::resetLocked()
{
    // Reset values of the model: channels on, mode A and B sinc5 at
    // decimation 1024, general configuration and data control at their
    // power-on settings.
    registers.fill(0);
    registers[0x01] = 0x0D;
    registers[0x02] = 0x0D;
    registers[0x05] = 0x08;
    registers[kDataControl] = 0x80;
    ++resets;
}
