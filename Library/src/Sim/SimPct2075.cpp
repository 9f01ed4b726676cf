/*
 * Models the sensor as five byte arrays whose sizes fix the width of each register. A write
 * selects a register by its first byte and stores what follows; a read returns the register last
 * selected. setTemperature() fills the temperature register from outside the bus, under the same
 * mutex.
 */
#include "SimPct2075.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {
constexpr quint8 kTemperature = 0;

QByteArray word(int value)
{
    return QByteArray().append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
}
}

SimPct2075::SimPct2075()
    // Power-on values: 0 degC, normal operation, hysteresis 75 degC,
    // overtemperature 80 degC, 100 ms conversion period.
    : registers{word(0), QByteArray(1, '\0'), word(0x4B00), word(0x5000), QByteArray(1, '\0')}
{
}

void SimPct2075::setTemperature(double degC)
{
    // Counts are eighths of a degree; times 32 they put whole degrees in the upper byte: 25 degC
    // gives 200, then 6400, bytes 0x19 0x00.
    const int counts = static_cast<int>(std::lround(std::clamp(degC, -55.0, 125.0) * 8));
    QMutexLocker locker(&mutex);
    // A value set while frozen is dropped, so clearing the fault leaves the old reading until the
    // next call.
    if (fault != SimPct2075Fault::Frozen)
        registers[kTemperature] = word(counts * 32);
}

void SimPct2075::setFault(SimPct2075Fault newFault)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
}

bool SimPct2075::write(const QByteArray& data)
{
    QMutexLocker locker(&mutex);
    if (data.isEmpty())
        return true;
    const auto target = static_cast<quint8>(data.at(0));
    // Refused before the pointer changes, so the next read still uses the previous register.
    if (target >= std::size(registers))
        return false;
    pointer = target;
    const QByteArray value = data.mid(1);
    // Fitted to the register's present size, so its width never changes: extra bytes are cut,
    // missing ones become zero. Data for the temperature register is ignored, yet the write
    // succeeds.
    if (!value.isEmpty() && pointer != kTemperature)
        registers[pointer] = value.left(registers[pointer].size()).leftJustified(registers[pointer].size(), '\0');
    return true;
}

QByteArray SimPct2075::read(int length)
{
    QMutexLocker locker(&mutex);
    // A longer read repeats the register, as the chip does.
    QByteArray answer;
    // The loop ends because no register is ever empty.
    while (answer.size() < length)
        answer.append(registers[pointer]);
    return answer.left(length);
}
