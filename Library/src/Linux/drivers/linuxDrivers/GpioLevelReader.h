#pragma once

#include <QByteArray>
#include <QtGlobal>

// The level of a GPIO line read through its value file kept open: one system
// call and no allocation a read, for a check that runs on every tick of a
// real-time loop. A line that cannot be read reads low, as GPIO::getValue
// does. The line must be exported already (its driver's GPIO does that).
class GpioLevelReader
{
public:
    explicit GpioLevelReader(qint32 pin);
    ~GpioLevelReader();
    GpioLevelReader(const GpioLevelReader&) = delete;
    GpioLevelReader& operator=(const GpioLevelReader&) = delete;

    bool isHigh();

private:
    QByteArray path;
    int fd = -1;
};
