#pragma once

#include <QString>

// One input of an industrial-I/O ADC of the processor module
// ("/sys/bus/iio/devices/iio:device<D>/in_voltage<C>_raw"): 12 bits over 1.8 V.
class AdcPin
{
public:
    AdcPin(quint8 device, quint8 channel);

    // 0 when the input does not exist or never gives a reading.
    double readInputVoltage() const;

private:
    QString adcFile;
};
