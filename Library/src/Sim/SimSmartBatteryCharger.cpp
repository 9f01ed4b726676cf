/*
 * Takes six-byte current-limit writes whose length, count and error check all fit, and records the
 * limit by command code, in a second table too when the EEPROM flag is set.
 */
#include "SimSmartBatteryCharger.h"

#include <QMutexLocker>

int SimSmartBatteryCharger::limit(quint8 command) const
{
    QMutexLocker locker(&mutex);
    return limits.value(command, -1);
}

int SimSmartBatteryCharger::storedLimit(quint8 command) const
{
    QMutexLocker locker(&mutex);
    return stored.value(command, -1);
}

bool SimSmartBatteryCharger::handleWrite(const QByteArray& data)
{
    if (data.size() != 6 || data.at(1) != 3 || static_cast<quint8>(data.at(5)) != writePec(data.left(5)))
        return false;
    const auto command = static_cast<quint8>(data.at(0));
    // High byte first: 0x0B, 0xB8 is 3000 mA. The casts keep bytes above 127 from turning
    // negative.
    const int milliamps = (static_cast<quint8>(data.at(3)) << 8) | static_cast<quint8>(data.at(4));
    limits.insert(command, milliamps);
    if (data.at(2) != 0)
        stored.insert(command, milliamps);
    return true;
}
