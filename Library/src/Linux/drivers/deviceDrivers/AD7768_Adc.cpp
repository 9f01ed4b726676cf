#include "AD7768_Adc.h"

#include <QThread>

#include <cstring>
#include <functional>
#include <initializer_list>

namespace {
enum Register : quint8 {
    kChannelStandby = 0x00,
    kChannelModeA = 0x01,
    kChannelModeB = 0x02,
    kChannelModeSelect = 0x03,
    kPowerMode = 0x04,
    kDataControl = 0x06,
    kInterfaceConfig = 0x07,
};

constexpr quint8 kSoftResetFirst = 3;
constexpr quint8 kSoftResetSecond = 2;

quint8 modeValue(AD7768_Adc::FILTER_TYPE filter, AD7768_Adc::DECIMATION_RATE decimation)
{
    return static_cast<quint8>(decimation | (filter << 3));
}

SPI_ERROR firstFailure(std::initializer_list<std::function<SPI_ERROR()>> steps)
{
    for (const auto& step : steps) {
        const SPI_ERROR result = step();
        if (result != SPI_ERR_NONE)
            return result;
    }
    return SPI_ERR_NONE;
}
}

AD7768_Adc::AD7768_Adc(quint8 bus, quint8 chipSelect)
    : SPI(bus, chipSelect, 16, 0, 1000000)
{
}

SPI_ERROR AD7768_Adc::writeReg(quint8 reg, quint8 value)
{
    // With 16 bits per word spidev takes words in the processor's byte order
    // and shifts each out most significant bit first.
    const quint16 word = static_cast<quint16>(((reg & 0x7F) << 8) | value);
    quint8 tx[sizeof(word)];
    std::memcpy(tx, &word, sizeof(word));
    return sendReceive(tx, nullptr, sizeof(tx));
}

SPI_ERROR AD7768_Adc::setChannelEnabled(quint8 mask)
{
    return writeReg(kChannelStandby, mask);
}

SPI_ERROR AD7768_Adc::configModeA(FILTER_TYPE filter, DECIMATION_RATE decimation)
{
    return writeReg(kChannelModeA, modeValue(filter, decimation));
}

SPI_ERROR AD7768_Adc::configModeB(FILTER_TYPE filter, DECIMATION_RATE decimation)
{
    return writeReg(kChannelModeB, modeValue(filter, decimation));
}

SPI_ERROR AD7768_Adc::setChannelMode(quint8 mask)
{
    return writeReg(kChannelModeSelect, mask);
}

SPI_ERROR AD7768_Adc::setPowerMode(bool sleep, POWER_MODE mode, bool lvds)
{
    // The mode goes into the clock-divider bits as well as the power bits,
    // which gives the divider that suits each power mode.
    const int value = mode | (lvds << 3) | (mode << 4) | (sleep << 7);
    return writeReg(kPowerMode, static_cast<quint8>(value));
}

SPI_ERROR AD7768_Adc::softReset()
{
    return firstFailure({
        [this] { return writeReg(kDataControl, kSoftResetFirst); },
        [this] { QThread::msleep(1); return writeReg(kDataControl, kSoftResetSecond); },
    });
}

SPI_ERROR AD7768_Adc::setInterfaceConfig(DCLK_DIV divider)
{
    return writeReg(kInterfaceConfig, static_cast<quint8>(divider));
}

SPI_ERROR AD7768_Adc::configure(POWER_MODE powMode, DCLK_DIV mclkDiv, DECIMATION_RATE decRate)
{
    return firstFailure({
        [this] { return setChannelEnabled(0xFF); },
        [&] { return configModeA(SINC5, decRate); },
        [this] { return setChannelMode(0); },
        [&] { return setPowerMode(false, powMode, false); },
        [&] { return setInterfaceConfig(mclkDiv); },
        [this] { return setChannelEnabled(0); },
    });
}
