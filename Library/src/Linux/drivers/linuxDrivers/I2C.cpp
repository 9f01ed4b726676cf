#include "I2C.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QThread>

#include <limits>
#include <utility>

namespace {
std::unique_ptr<I_I2cBus> openBus(quint8 bus)
{
    return PlatformFactory::get()->openI2cBus(bus);
}

constexpr quint32 kMaxMessageLength = std::numeric_limits<quint16>::max();
}

I2C::I2C(quint8 bus, quint8 addr)
    : _bus(bus), _addr(addr), _device(openBus(bus))
{
}

I2C::I2C(const I2C& other)
    : _bus(other._bus), _addr(other._addr), _device(other._device ? openBus(other._bus) : nullptr)
{
}

I2C::I2C(I2C&& other) noexcept
    : _bus(other._bus), _addr(other._addr), _device(std::move(other._device))
{
}

I2C& I2C::operator=(const I2C& other)
{
    if (this == &other)
        return *this;
    _device.reset();
    _bus = other._bus;
    _addr = other._addr;
    if (other._device)
        _device = openBus(_bus);
    return *this;
}

I2C& I2C::operator=(I2C&& other) noexcept
{
    if (this == &other)
        return *this;
    _bus = other._bus;
    _addr = other._addr;
    _device = std::move(other._device);
    return *this;
}

I2C::~I2C() = default;

ErrorCodeString I2C::sendReceive(const quint8* txBuf, quint32 writeLength, quint8* rxBuf, quint32 recieveLength)
{
    if (!_device)
        return ErrorCodeString(ERR_I2C_NOT_INITIALIZED, QStringLiteral("I2C bus is not initialized"));
    if (!_device->isOpen())
        return ErrorCodeString(ERR_I2C_BUS_NOT_FOUND, QStringLiteral("I2C bus not found"));
    // An I2C message carries a 16-bit length; a longer one would be cut short.
    if (writeLength > kMaxMessageLength || recieveLength > kMaxMessageLength)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("I2C message longer than 65535 bytes"));

    quint8 probe = 0;
    I2cMessage messages[2];
    int count = 0;
    if (txBuf && writeLength > 0) {
        messages[count].writeData = txBuf;
        messages[count].length = static_cast<quint16>(writeLength);
        ++count;
    }
    if (rxBuf && recieveLength > 0) {
        messages[count].read = true;
        messages[count].readData = rxBuf;
        messages[count].length = static_cast<quint16>(recieveLength);
        ++count;
    }
    if (count == 0) {
        messages[count].read = true;
        messages[count].readData = &probe;
        messages[count].length = 1;
        ++count;
    }
    for (int i = 0; i < count; ++i)
        messages[i].address = _addr;

    if (_device->transfer(messages, count))
        return ErrorCodeString();
    // A bus left hung by an interrupted transaction recovers on a fresh open.
    if (_device->reopen() && _device->transfer(messages, count))
        return ErrorCodeString();
    return ErrorCodeString(ERR_I2C_IO, QStringLiteral("I2C IO error"));
}

ErrorCodeString I2C::sendReceiveAttempts(const quint8* txBuf, quint32 writeLength, quint8* rxBuf,
                                         quint32 recieveLength, qint32 attempts)
{
    ErrorCodeString result;
    for (qint32 attempt = 0; attempt < attempts; ++attempt) {
        result = sendReceive(txBuf, writeLength, rxBuf, recieveLength);
        if (result.errorCode == ERR_NONE)
            break;
        QThread::msleep(1);
    }
    return result;
}
