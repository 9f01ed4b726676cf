#pragma once

#include "Linux/drivers/linuxDrivers/SPI.h"

// Analog Devices AD7768 eight-channel sigma-delta ADC of the metrology front
// end: its configuration port only (register writes); samples reach the
// companion core by another path.
class AD7768_Adc : public SPI
{
public:
    enum FILTER_TYPE { WIDE_BAND = 0, SINC5 = 1 };
    enum DECIMATION_RATE {
        DECIMATION_32 = 0,
        DECIMATION_64 = 1,
        DECIMATION_128 = 2,
        DECIMATION_256 = 3,
        DECIMATION_512 = 4,
        DECIMATION_1024 = 5,
    };
    enum POWER_MODE { LOW_POWER_MODE = 0, MED_POWER_MODE = 2, FST_POWER_MODE = 3 };
    enum DCLK_DIV { DCLK_MCLK_DIV_8 = 0, DCLK_MCLK_DIV_4 = 1, DCLK_MCLK_DIV_2 = 2, DCLK_MCLK_DIV_1 = 3 };

    AD7768_Adc(quint8 bus, quint8 chipSelect);

    // One 16-bit word: register number (read flag clear) high, value low.
    SPI_ERROR writeReg(quint8 reg, quint8 value);

    // A set bit puts that channel in standby.
    SPI_ERROR setChannelEnabled(quint8 mask);
    SPI_ERROR configModeA(FILTER_TYPE filter, DECIMATION_RATE decimation);
    SPI_ERROR configModeB(FILTER_TYPE filter, DECIMATION_RATE decimation);
    // A set bit runs that channel on mode B.
    SPI_ERROR setChannelMode(quint8 mask);
    SPI_ERROR setPowerMode(bool sleep, POWER_MODE mode, bool lvds);
    SPI_ERROR softReset();
    SPI_ERROR setInterfaceConfig(DCLK_DIV divider);

    // Standby, mode A (sinc5 at the decimation rate) on every channel, power
    // mode, clock divider, out of standby; stops at the first failed write.
    SPI_ERROR configure(POWER_MODE powMode, DCLK_DIV mclkDiv, DECIMATION_RATE decRate);
};
