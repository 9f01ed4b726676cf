#pragma once

#include "Linux/drivers/linuxDrivers/I_I2cBus.h"
#include "Sim/SimI2cBusModel.h"

#include <memory>

// An adapter opened on a simulated bus; what "/dev/i2c-N" is to the real one.
class SimI2cBus : public I_I2cBus
{
public:
    // A null model is a bus that does not exist.
    explicit SimI2cBus(std::shared_ptr<SimI2cBusModel> model);

    bool isOpen() const override { return open; }
    bool reopen() override;
    bool transfer(I2cMessage* messages, int count) override;

private:
    std::shared_ptr<SimI2cBusModel> model;
    bool open = false;
};
