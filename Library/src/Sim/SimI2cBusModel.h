#pragma once

#include "Linux/drivers/linuxDrivers/I_I2cBus.h"
#include "Sim/I_SimI2cDevice.h"
#include "Sim/SimBusModel.h"

#include <QByteArray>
#include <QVector>

// Named failures a test or simulator switches on for one address.
enum class SimI2cFault {
    None,
    NoAck,       // the address is not acknowledged: every transaction fails
    NakOnWrite,  // the address answers but written data is NAKed
    IoErrorOnce, // the next transaction (the narrowing lets through) fails, then the fault clears itself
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

// One simulated I2C bus: chip models by 7-bit address (a removed chip no
// longer acknowledges), faults and a log of every transaction. Shared by all
// adapters opened on the bus; thread-safe.
class SimI2cBusModel : public SimBusModel<I_SimI2cDevice, SimI2cFault, SimI2cTransaction>
{
public:
    // The adapter itself is gone ("/dev/i2c-N" vanished): opening fails and
    // open adapters fail every transaction.
    void setVanished(bool vanished);
    bool isPresent() const;

    bool transfer(I2cMessage* messages, int count);

private:
    bool transferLocked(I2cMessage* messages, int count, SimI2cTransaction& record);
    QHash<quint8, SimI2cFault> actingFaultsLocked(const I2cMessage* messages, int count);
    bool message(I2cMessage& message, SimI2cFault fault, I_SimI2cDevice& device, SimI2cTransaction& record);

    bool vanished = false;
};
