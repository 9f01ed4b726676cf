#pragma once

#include <QtGlobal>

// One message of a combined I2C transaction, as the kernel's i2c_msg: a write
// sends `length` bytes from writeData, a read fills `length` bytes of readData.
struct I2cMessage
{
    quint8 address = 0; // 7-bit
    bool read = false;
    quint16 length = 0;
    const quint8* writeData = nullptr;
    quint8* readData = nullptr;
};

// An opened I2C bus adapter ("/dev/i2c-N" on the instrument, a simulated bus
// otherwise). Obtained from the platform factory; used by one thread at a time.
class I_I2cBus
{
public:
    virtual ~I_I2cBus() = default;

    // False when the adapter could not be opened.
    virtual bool isOpen() const = 0;
    // Closes and opens the adapter again; true when it is open afterwards.
    virtual bool reopen() = 0;
    // All messages as one transaction with repeated starts between them and
    // one stop at the end; true when every message was acknowledged.
    virtual bool transfer(I2cMessage* messages, int count) = 0;
};
