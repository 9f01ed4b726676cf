#pragma once

#include "Linux/drivers/linuxDrivers/I_I2cBus.h"
#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QVector>

#include <memory>

// Named failures a test or simulator switches on for one address.
enum class SimI2cFault {
    None,
    NoAck,       // the address is not acknowledged: every transaction fails
    NakOnWrite,  // the address answers but written data is NAKed
    IoErrorOnce, // the next transaction fails, then the fault clears itself
};

struct SimI2cMessageRecord
{
    quint8 address = 0;
    bool read = false;
    QByteArray data; // written, or returned by the device
};

struct SimI2cTransaction
{
    QVector<SimI2cMessageRecord> messages; // up to and including the failed one
    bool ok = false;
};

// One simulated I2C bus: chip models by 7-bit address, faults and a log of
// every transaction. Shared by all adapters opened on the bus; thread-safe.
class SimI2cBusModel
{
public:
    void addDevice(quint8 address, std::shared_ptr<I_SimI2cDevice> device);
    // The chip is gone: its address no longer acknowledges.
    void removeDevice(quint8 address);
    void setFault(quint8 address, SimI2cFault fault);
    // The adapter itself is gone ("/dev/i2c-N" vanished): opening fails and
    // open adapters fail every transaction.
    void setVanished(bool vanished);
    bool isPresent() const;

    bool transfer(I2cMessage* messages, int count);

    QVector<SimI2cTransaction> log() const;
    void clearLog();

private:
    bool transferLocked(I2cMessage* messages, int count, SimI2cTransaction& record);
    bool message(I2cMessage& message, I_SimI2cDevice& device, SimI2cTransaction& record);

    mutable QMutex mutex;
    QHash<quint8, std::shared_ptr<I_SimI2cDevice>> devices;
    QHash<quint8, SimI2cFault> faults;
    bool vanished = false;
    QVector<SimI2cTransaction> transactions;
};
