#include "AdcPin.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"

#include <QFile>

namespace {
constexpr int kReadAttempts = 10;
constexpr double kVoltsPerCount = 1.8 / 4095.0;
}

AdcPin::AdcPin(quint8 device, quint8 channel)
    : adcFile(RootPath::resolve(
          QStringLiteral("/sys/bus/iio/devices/iio:device%1/in_voltage%2_raw").arg(device).arg(channel)))
{
}

double AdcPin::readInputVoltage() const
{
    if (!QFile::exists(adcFile))
        return 0.0;
    const QByteArray raw = SysfsFile::readFirstNonEmpty(adcFile, kReadAttempts);
    return static_cast<double>(raw.trimmed().toLongLong()) * kVoltsPerCount;
}
