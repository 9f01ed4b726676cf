#include "Linux/drivers/linuxDrivers/GpioLevelReader.h"

#include "Common/drivers/RootPath.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

GpioLevelReader::GpioLevelReader(qint32 pin)
    : path(QFile::encodeName(RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin))))
{
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
}

GpioLevelReader::~GpioLevelReader()
{
    if (fd >= 0)
        ::close(fd);
}

// The kernel renders the value anew for every read from its start.
bool GpioLevelReader::isHigh()
{
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[16];
    const ssize_t length = ::pread(fd, text, sizeof text, 0);
    qint64 value = 0;
    for (ssize_t i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value != 0;
}
