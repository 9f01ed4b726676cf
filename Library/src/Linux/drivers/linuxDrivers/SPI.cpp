#include "SPI.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

SPI::SPI(quint8 bus, quint8 addr, quint8 bits, quint8 mode, quint32 speed)
    : _bus(bus), _addr(addr), _device(PlatformFactory::get()->openSpiDevice(bus, addr)),
      _bits(bits), _mode(mode), _speed(speed)
{
}

SPI::~SPI() = default;

SPI_ERROR SPI::sendReceive(const quint8* txBuf, quint8* rxBuf, quint32 len)
{
    if (!_device || !_device->isOpen())
        return SPI_ERR_NOT_INITIALIZED;
    return _device->transfer(txBuf, rxBuf, len, _speed, _bits) ? SPI_ERR_NONE : SPI_ERR_WRITE;
}
