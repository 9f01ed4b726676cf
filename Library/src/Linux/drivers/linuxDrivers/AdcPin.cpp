#include "AdcPin.h"

#include "Common/drivers/RootPath.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {
// The kernel sometimes gives nothing for a busy converter.
constexpr int kReadAttempts = 10;
constexpr double kVoltsPerCount = 1.8 / 4095.0;
}

AdcPin::AdcPin(quint8 device, quint8 channel)
    : adcFile(RootPath::resolve(
          QStringLiteral("/sys/bus/iio/devices/iio:device%1/in_voltage%2_raw").arg(device).arg(channel)))
{
}

AdcPin::~AdcPin()
{
    if (fd >= 0)
        ::close(fd);
}

double AdcPin::readInputVoltage() const
{
    if (fd < 0)
        fd = ::open(QFile::encodeName(adcFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0.0;
    char text[32];
    ssize_t got = 0;
    for (int attempt = 0; attempt < kReadAttempts && got <= 0; ++attempt)
        got = ::pread(fd, text, sizeof text, 0);
    if (got <= 0)
        return 0.0;
    return static_cast<double>(QByteArray(text, int(got)).trimmed().toLongLong()) * kVoltsPerCount;
}
