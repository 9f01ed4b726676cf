#pragma once

#include "Linux/drivers/linuxDrivers/I_SpiDevice.h"
#include "Sim/SimSpiBusModel.h"

#include <memory>

// A chip select opened on a simulated bus; what "/dev/spidevB.C" is to the
// real one.
class SimSpiDevice : public I_SpiDevice
{
public:
    // A null model is a bus that does not exist.
    SimSpiDevice(std::shared_ptr<SimSpiBusModel> model, quint8 chipSelect);

    bool isOpen() const override { return open; }
    bool transfer(const quint8* tx, quint8* rx, quint32 length, quint32 speedHz, quint8 bitsPerWord) override;

private:
    std::shared_ptr<SimSpiBusModel> model;
    quint8 chipSelect = 0;
    bool open = false;
};
