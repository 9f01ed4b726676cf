#pragma once

#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QMutex>

// Named failures of an SMBus device model.
enum class SimSmbusFault {
    None,
    Busy, // NAKs whole transactions for a while, as a gauge does while it measures
};

// What every SMBus device model shares: its address for the packet error
// check, the busy fault, and a lock for state that a simulator changes from
// another thread while the bus calls in.
class SimSmbusDevice : public I_SimI2cDevice
{
public:
    explicit SimSmbusDevice(quint8 address) : address(address) {}

    // Busy: the next `transactions` transactions are NAKed, then the fault clears.
    void setFault(SimSmbusFault fault, int transactions = 1);

    bool write(const QByteArray& data) final;
    QByteArray read(int length) final;
    void stop() final;

protected:
    // Called under the lock.
    virtual bool handleWrite(const QByteArray& data) = 0;
    virtual QByteArray handleRead(int length) = 0;

    // Packet error check of a write (address byte, then the bytes) or of a
    // read (address, command, repeated-start address with the read bit, data).
    quint8 writePec(const QByteArray& bytes) const;
    quint8 readPec(quint8 command, const QByteArray& data) const;

    mutable QMutex mutex;

private:
    const quint8 address;
    int busyTransactions = 0;
};
