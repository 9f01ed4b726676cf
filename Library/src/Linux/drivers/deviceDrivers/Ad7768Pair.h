#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/deviceDrivers/AD7768_Adc.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"

#include <memory>
#include <utility>

// The two AD7768 converters of a main board's metrology front end (SPI bus 2,
// chip selects 0 and 1) with their power enables, shared reset line and data
// request line, as the field and charger testers wire them. The main-board
// FPGA clocks and starts them; its driver is the caller's.
class Ad7768Pair
{
public:
    static constexpr quint8 spiBus = 2;
    static constexpr int dmaRequestGpio = 46;
    static constexpr int adc0PowerGpio = 182;
    static constexpr int adc1PowerGpio = 59;
    static constexpr int adcResetGpio = 87;
    static constexpr qint64 powerUpMs = 10;
    static constexpr qint64 startPulseMs = 1;

    // The main-board FPGA's master-clock divider that clocks the converters
    // for 256 samples a cycle of a 60 Hz (3) or 50 Hz (4) line.
    static quint8 mclkDividerFor(double fundamental) { return fundamental == 60.0 ? 3 : 4; }
    // Why the converters cannot run for a line rate: only 50 or 60 Hz at
    // 256 samples a cycle (4, with the reason); success otherwise.
    static ErrorCodeString lineRateRefusal(double fundamental, qint32 pointsPerCycle)
    {
        if (fundamental != 50.0 && fundamental != 60.0)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Fundamental frequency can only be 50 or 60 Hz"));
        if (pointsPerCycle != 256)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("pointsPerCycle must be 256"));
        return ErrorCodeString();
    }

    // The clock times the power-up and start pulses.
    explicit Ad7768Pair(std::shared_ptr<I_Clock> clock);

    // Outputs for the enables and the reset, an input with rising edges for
    // the data request (nobody reads it here).
    void setUpLines();
    // Powered: both enables on, then the reset released, each after a pause.
    // Unpowered: enables off and reset held. Boards whose second enable is
    // active low say so.
    void setPowered(bool powered, bool adc1EnableActiveLow = false);
    // One converter (0 or 1): 3 "Failed to set ADC0" / "Failed to set ADC1".
    ErrorCodeString configure(int which, AD7768_Adc::POWER_MODE powMode, AD7768_Adc::DCLK_DIV mclkDiv,
                              AD7768_Adc::DECIMATION_RATE decRate);
    // Both, each tried; the first refusal is the answer.
    ErrorCodeString configureBoth(AD7768_Adc::POWER_MODE powMode, AD7768_Adc::DCLK_DIV mclkDiv,
                                  AD7768_Adc::DECIMATION_RATE decRate);
    // The line rate's set-up: medium power, data clock = master clock / 8,
    // decimation 256.
    ErrorCodeString configureForLine();

    // Enabling or disabling the converters of a main board whose FPGA clocks
    // them: powered up and started by `startAtRate` (the clock for the
    // acquisition's rate), or powered down with the start line off. With
    // the FPGA not running they are powered down: 3 "FPGA is off".
    template<typename Fpga, typename StartAtRate>
    ErrorCodeString switchWith(Fpga& fpga, bool enabled, bool adc1EnableActiveLow, StartAtRate startAtRate)
    {
        if (!fpga.isEnabled()) {
            setPowered(false, adc1EnableActiveLow);
            return ErrorCodeString(ERR_INTERNAL, QStringLiteral("FPGA is off"));
        }
        if (!enabled) {
            setPowered(false, adc1EnableActiveLow);
            return fpga.setAdcStartCmd(false);
        }
        setPowered(true, adc1EnableActiveLow);
        return startAtRate();
    }

    // Start on, off, on with a pause between, so that both converters start
    // together; every step is tried and the first failure is the answer.
    template<typename Fpga>
    ErrorCodeString startTogether(Fpga& fpga)
    {
        ErrorCodeString result = fpga.setAdcStartCmd(true);
        clock->sleepMs(startPulseMs);
        const ErrorCodeString low = fpga.setAdcStartCmd(false);
        clock->sleepMs(startPulseMs);
        const ErrorCodeString high = fpga.setAdcStartCmd(true);
        for (const ErrorCodeString& step : {low, high}) {
            if (result.errorCode == ERR_NONE)
                result = step;
        }
        return result;
    }

private:
    std::shared_ptr<I_Clock> clock;
    AD7768_Adc adc0;
    AD7768_Adc adc1;
    GPIO dmaReqPin;
    GPIO adc0PowerEnaPin;
    GPIO adc1PowerEnaPin;
    GPIO adcResetPin;
};

inline Ad7768Pair::Ad7768Pair(std::shared_ptr<I_Clock> clockToUse)
    : clock(std::move(clockToUse)),
      adc0(spiBus, 0),
      adc1(spiBus, 1),
      dmaReqPin(dmaRequestGpio),
      adc0PowerEnaPin(adc0PowerGpio),
      adc1PowerEnaPin(adc1PowerGpio),
      adcResetPin(adcResetGpio)
{
}

inline void Ad7768Pair::setUpLines()
{
    adc0PowerEnaPin.setDirection(GPIO_OUT);
    adc1PowerEnaPin.setDirection(GPIO_OUT);
    adcResetPin.setDirection(GPIO_OUT);
    dmaReqPin.setDirection(GPIO_IN);
    dmaReqPin.setEdge(GPIO_EDGE_RISING);
}

inline void Ad7768Pair::setPowered(bool powered, bool adc1EnableActiveLow)
{
    adc0PowerEnaPin.setValue(powered ? GPIO_HIGH : GPIO_LOW);
    adc1PowerEnaPin.setValue(powered != adc1EnableActiveLow ? GPIO_HIGH : GPIO_LOW);
    if (!powered) {
        adcResetPin.setValue(GPIO_LOW);
        return;
    }
    clock->sleepMs(powerUpMs);
    adcResetPin.setValue(GPIO_HIGH);
    clock->sleepMs(powerUpMs);
}

inline ErrorCodeString Ad7768Pair::configure(int which, AD7768_Adc::POWER_MODE powMode, AD7768_Adc::DCLK_DIV mclkDiv,
                                      AD7768_Adc::DECIMATION_RATE decRate)
{
    AD7768_Adc& adc = which == 0 ? adc0 : adc1;
    if (adc.configure(powMode, mclkDiv, decRate) == SPI_ERR_NONE)
        return ErrorCodeString();
    return ErrorCodeString(ERR_INTERNAL, which == 0 ? QStringLiteral("Failed to set ADC0")
                                                    : QStringLiteral("Failed to set ADC1"));
}

inline ErrorCodeString Ad7768Pair::configureBoth(AD7768_Adc::POWER_MODE powMode, AD7768_Adc::DCLK_DIV mclkDiv,
                                          AD7768_Adc::DECIMATION_RATE decRate)
{
    const ErrorCodeString first = configure(0, powMode, mclkDiv, decRate);
    const ErrorCodeString second = configure(1, powMode, mclkDiv, decRate);
    return first.errorCode != ERR_NONE ? first : second;
}

inline ErrorCodeString Ad7768Pair::configureForLine()
{
    return configureBoth(AD7768_Adc::MED_POWER_MODE, AD7768_Adc::DCLK_MCLK_DIV_8, AD7768_Adc::DECIMATION_256);
}
