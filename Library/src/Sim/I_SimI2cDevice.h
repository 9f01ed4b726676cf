#pragma once

#include <QByteArray>

// Behaviour of one chip on a simulated I2C bus. The bus calls it, under the
// bus's lock, once per message of a transaction and once at its stop; a model
// that a simulator also changes from another thread guards its own state.
class I_SimI2cDevice
{
public:
    virtual ~I_SimI2cDevice() = default;

    // Bytes of a write message; false NAKs them and ends the transaction.
    virtual bool write(const QByteArray& data) = 0;
    // Bytes for a read message; fewer than `length` read as 0xFF (the bus
    // idles high).
    virtual QByteArray read(int length) = 0;
    // End of the transaction (after the last message, also after a failure).
    virtual void stop() {}
};
