#pragma once

#include "Sim/I_SimSpiDevice.h"
#include "Sim/SimBusModel.h"

#include <QByteArray>

// Named failures a test or simulator switches on for one chip select.
enum class SimSpiFault {
    None,
    IoErrorOnce, // the next transfer fails, then the fault clears itself
    Vanished,    // the device node is gone: opening fails, every transfer fails
};

struct SimSpiTransfer
{
    quint8 chipSelect = 0;
    QByteArray mosi;
    QByteArray miso;
    quint8 bitsPerWord = 0;
    quint32 speedHz = 0;
    bool ok = false;
};

// One simulated SPI bus: chip models by chip select, faults and a log of every
// transfer. A chip select has a device node only while a model sits on it.
// Shared by all devices opened on the bus; thread-safe.
class SimSpiBusModel : public SimBusModel<I_SimSpiDevice, SimSpiFault, SimSpiTransfer>
{
public:
    bool isPresent(quint8 chipSelect) const;

    bool transfer(quint8 chipSelect, const quint8* tx, quint8* rx, quint32 length, quint32 speedHz, quint8 bitsPerWord);

private:
    bool isPresentLocked(quint8 chipSelect) const;
};
