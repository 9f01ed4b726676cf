#pragma once

#include <QString>

// One input of an industrial-I/O ADC of the processor module
// ("/sys/bus/iio/devices/iio:device<D>/in_voltage<C>_raw"): 12 bits over 1.8 V.
// The input's file stays open once found and each reading reads it again
// from its start, as sysfs allows: the light sensor is read ten times a
// second.
class AdcPin
{
public:
    AdcPin(quint8 device, quint8 channel);
    ~AdcPin();
    AdcPin(const AdcPin&) = delete;
    AdcPin& operator=(const AdcPin&) = delete;

    // 0 when the input does not exist or never gives a reading.
    double readInputVoltage() const;

private:
    QString adcFile;
    mutable int fd = -1;
};
