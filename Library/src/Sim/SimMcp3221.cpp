/*
 * Keeps the latest conversion as two bytes under a mutex; setRaw stores through setBytes too.
 */
#include "Sim/SimMcp3221.h"

#include <QMutexLocker>

void SimMcp3221::setRaw(int raw)
{
    // The clamp keeps the top four bits zero: 5000 becomes 4095, bytes 0x0F 0xFF.
    const int value = qBound(0, raw, 4095);
    setBytes(quint8(value >> 8), quint8(value & 0xFF));
}

void SimMcp3221::setBytes(quint8 high, quint8 low)
{
    QMutexLocker locker(&mutex);
    const char bytes[] = {char(high), char(low)};
    conversion = QByteArray(bytes, 2);
}

bool SimMcp3221::write(const QByteArray&)
{
    return false;
}

QByteArray SimMcp3221::read(int length)
{
    QMutexLocker locker(&mutex);
    // Gives two bytes at most, however many are asked for.
    return conversion.left(length);
}
