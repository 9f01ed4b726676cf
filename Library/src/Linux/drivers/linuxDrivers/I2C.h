#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_I2cBus.h"

#include <memory>

// One device on an I2C bus: the bus adapter it was opened on and its 7-bit
// address, which is given per transaction rather than bound to the adapter so
// that several devices can share a bus. Chip and board drivers derive from it.
class I2C
{
public:
    I2C() = default;
    I2C(quint8 bus, quint8 addr);
    // A copy opens its own adapter on the same bus.
    I2C(const I2C& other);
    I2C(I2C&& other) noexcept;
    I2C& operator=(const I2C& other);
    I2C& operator=(I2C&& other) noexcept;
    virtual ~I2C();

    // One combined transaction: write writeLength bytes of txBuf, then (repeated
    // start) read recieveLength bytes into rxBuf. With neither, a one-byte read
    // probes whether the device answers. A failed transaction is tried once
    // more on a reopened adapter.
    ErrorCodeString sendReceive(const quint8* txBuf, quint32 writeLength, quint8* rxBuf, quint32 recieveLength);
    // sendReceive up to `attempts` times, 1 ms apart after failures, for chips
    // that NAK while busy; the last result (success when attempts < 1).
    ErrorCodeString sendReceiveAttempts(const quint8* txBuf, quint32 writeLength, quint8* rxBuf,
                                        quint32 recieveLength, qint32 attempts);

    quint8 getPort() const { return _bus; }
    quint8 getAddr() const { return _addr; }

private:
    quint8 _bus = 0;
    quint8 _addr = 0;
    std::unique_ptr<I_I2cBus> _device; // null: not initialised
};
