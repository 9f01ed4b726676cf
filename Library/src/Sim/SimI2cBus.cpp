/*
 * Passes transfers to the shared bus model while open; openness is decided at construction and by
 * reopen(), not per transfer.
 */
#include "SimI2cBus.h"

#include <utility>

SimI2cBus::SimI2cBus(std::shared_ptr<SimI2cBusModel> busModel)
    : model(std::move(busModel))
{
    reopen();
}

bool SimI2cBus::reopen()
{
    open = model && model->isPresent();
    return open;
}

bool SimI2cBus::transfer(I2cMessage* messages, int count)
{
    return open && model->transfer(messages, count);
}
