/*
 * Puts one lock around a device model's reads and writes and refuses both while the busy fault
 * lasts. Only stop uses up a busy count, so a write and a read before the same stop count as one
 * transaction.
 */
#include "SimSmbusDevice.h"

#include "Linux/drivers/deviceDrivers/RRC_PMM240_SmartBatteryCharger.h"

#include <QMutexLocker>

namespace {
quint8 pec(const QByteArray& bytes)
{
    return RRC_PMM240_SmartBatteryCharger::CRC8(reinterpret_cast<const quint8*>(bytes.constData()),
                                                static_cast<quint32>(bytes.size()));
}
}

void SimSmbusDevice::setFault(SimSmbusFault fault, int transactions)
{
    QMutexLocker locker(&mutex);
    busyTransactions = fault == SimSmbusFault::Busy ? transactions : 0;
}

bool SimSmbusDevice::write(const QByteArray& data)
{
    QMutexLocker locker(&mutex);
    return busyTransactions == 0 && handleWrite(data);
}

QByteArray SimSmbusDevice::read(int length)
{
    QMutexLocker locker(&mutex);
    return busyTransactions == 0 ? handleRead(length) : QByteArray();
}

void SimSmbusDevice::stop()
{
    QMutexLocker locker(&mutex);
    if (busyTransactions > 0)
        --busyTransactions;
}

quint8 SimSmbusDevice::writePec(const QByteArray& bytes) const
{
    return pec(char(address << 1) + bytes);
}

quint8 SimSmbusDevice::readPec(quint8 command, const QByteArray& data) const
{
    QByteArray covered;
    // The shifted address leaves its lowest bit for the direction: device 0x0B is covered as 0x16
    // before the command and as 0x17 before the data.
    covered.append(char(address << 1)).append(char(command)).append(char((address << 1) | 1)).append(data);
    return pec(covered);
}
