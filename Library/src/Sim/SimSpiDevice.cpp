/*
 * Forwards transfers to the shared bus model, but decides only once, at construction, whether it
 * is open, so a chip added later needs a new device.
 */
#include "SimSpiDevice.h"

#include <utility>

SimSpiDevice::SimSpiDevice(std::shared_ptr<SimSpiBusModel> busModel, quint8 cs)
    : model(std::move(busModel)), chipSelect(cs), open(model && model->isPresent(cs))
{
}

bool SimSpiDevice::transfer(const quint8* tx, quint8* rx, quint32 length, quint32 speedHz, quint8 bitsPerWord)
{
    return open && model->transfer(chipSelect, tx, rx, length, speedHz, bitsPerWord);
}
