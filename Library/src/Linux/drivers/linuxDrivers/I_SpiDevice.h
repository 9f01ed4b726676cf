#pragma once

#include <QtGlobal>

// An opened SPI device, one chip select of one bus ("/dev/spidevB.C" on the
// instrument, a simulated device otherwise). Obtained from the platform
// factory; used by one thread at a time.
class I_SpiDevice
{
public:
    virtual ~I_SpiDevice() = default;

    virtual bool isOpen() const = 0;
    // One full-duplex transfer of `length` bytes without a chip-select change
    // inside it. A null tx shifts out zeros; a null rx discards what comes in.
    virtual bool transfer(const quint8* tx, quint8* rx, quint32 length, quint32 speedHz, quint8 bitsPerWord) = 0;
};
