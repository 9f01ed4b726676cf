#pragma once

#include "Linux/drivers/linuxDrivers/I_SpiDevice.h"

#include <memory>

enum SPI_ERROR {
    SPI_ERR_NONE = 0,
    SPI_ERR_FILE_OPEN = 1,
    SPI_ERR_WRITE = 2,
    SPI_ERR_NOT_INITIALIZED = 3,
    SPI_ERR_BAD_DATA = 4,
};

// One SPI device (bus and chip select). The mode is recorded but never sent:
// the device keeps the mode the device tree gave it. Chip drivers derive from it.
class SPI
{
public:
    SPI() = default;
    SPI(quint8 bus, quint8 addr, quint8 bits, quint8 mode, quint32 speed);
    SPI(SPI&& other) noexcept = default;
    SPI& operator=(SPI&& other) noexcept = default;
    virtual ~SPI();

    // One full-duplex transfer of len bytes at the member speed and word size.
    SPI_ERROR sendReceive(const quint8* txBuf, quint8* rxBuf, quint32 len);

    quint8 getPort() const { return _bus; }
    quint8 getAddr() const { return _addr; }
    quint8 getBitsPerWord() const { return _bits; }
    quint8 getSpiMode() const { return _mode; }
    quint32 getSpeed() const { return _speed; }

private:
    quint8 _bus = 0;
    quint8 _addr = 0;
    std::unique_ptr<I_SpiDevice> _device; // null: no device
    quint8 _bits = 16;
    quint8 _mode = 0;
    quint32 _speed = 1000000;
};
