#pragma once

#include <QByteArray>

// Behaviour of one chip on a simulated SPI chip select. Called under the
// bus's lock; a model that a simulator also changes from another thread
// guards its own state.
class I_SimSpiDevice
{
public:
    virtual ~I_SimSpiDevice() = default;

    // One full-duplex transfer: the bytes shifted in (MOSI) give the bytes
    // shifted out (MISO); a short answer reads as 0x00 for the rest.
    virtual QByteArray transfer(const QByteArray& mosi, quint8 bitsPerWord, quint32 speedHz) = 0;
};
