/*
 * Holds both junction temperatures as counts and builds a register's bytes only when it is read. A
 * write leaves its first byte in the pointer, which later reads use until another write changes
 * it.
 */
#include "Sim/SimMcp9600.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {
constexpr quint8 mcpHotJunction = 0x00;
constexpr quint8 mcpJunctionDelta = 0x01;
constexpr quint8 mcpColdJunction = 0x02;
constexpr quint8 mcpDeviceId = 0x20;

qint16 sixteenths(double degC)
{
    // The bounds are -32768/16 and 32767/16, so the result fits qint16; 25.03 gives 400.48,
    // rounded to 400.
    return qint16(std::lround(std::clamp(degC, -2048.0, 2047.9375) * 16));
}

QByteArray bigEndian(qint16 value)
{
    const auto word = quint16(value);
    return QByteArray().append(char(word >> 8)).append(char(word & 0xFF));
}
}

SimMcp9600::SimMcp9600() = default;

void SimMcp9600::setHotJunction(double degC)
{
    QMutexLocker locker(&mutex);
    hotCounts = sixteenths(degC);
}

void SimMcp9600::setColdJunction(double degC)
{
    QMutexLocker locker(&mutex);
    coldCounts = sixteenths(degC);
}

bool SimMcp9600::write(const QByteArray& data)
{
    QMutexLocker locker(&mutex);
    // An empty write keeps the pointer, and bytes after the first are ignored.
    if (!data.isEmpty())
        pointer = quint8(data.at(0));
    return true;
}

QByteArray SimMcp9600::read(int length)
{
    QMutexLocker locker(&mutex);
    return registerBytes(pointer).leftJustified(length, '\0', true);
}

// Takes no lock itself: read() already holds the mutex, which is not recursive.
QByteArray SimMcp9600::registerBytes(quint8 reg) const
{
    switch (reg) {
    case mcpHotJunction:
        return bigEndian(hotCounts);
    case mcpJunctionDelta:
        // Derived on each read, so it follows both setters: 400 and 320 counts give 80, which is 5
        // degC.
        return bigEndian(qint16(hotCounts - coldCounts));
    case mcpColdJunction:
        return bigEndian(coldCounts);
    case mcpDeviceId:
        return QByteArray("\x40\x11", 2);
    default:
        return QByteArray(2, '\0');
    }
}
