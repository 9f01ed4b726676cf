#pragma once

#include "Sim/SimSmbusDevice.h"

#include <QHash>

// A charger module that takes current limits as three-byte blocks (EEPROM
// flag, mA high, mA low) and NAKs a packet whose error check is wrong or
// whose shape is not that. Keeps the running limit and the one stored in
// EEPROM per command. Thread-safe.
class SimSmartBatteryCharger : public SimSmbusDevice
{
public:
    static constexpr quint8 kDefaultAddress = 0x10;

    explicit SimSmartBatteryCharger(quint8 address = kDefaultAddress) : SimSmbusDevice(address) {}

    // mA; -1 when never set.
    int limit(quint8 command) const;
    int storedLimit(quint8 command) const;

protected:
    bool handleWrite(const QByteArray& data) override;
    QByteArray handleRead(int) override { return QByteArray(); }

private:
    QHash<quint8, int> limits;
    QHash<quint8, int> stored;
};
