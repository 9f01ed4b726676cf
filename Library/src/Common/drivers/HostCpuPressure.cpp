#include "HostCpuPressure.h"

#include <fcntl.h>
#include <unistd.h>

HostCpuPressure::HostCpuPressure(QString pressureFile)
    : file(std::move(pressureFile))
{
}

const HostCpuPressure& HostCpuPressure::shared()
{
    static const HostCpuPressure pressure;
    return pressure;
}

bool HostCpuPressure::busy() const
{
    if (missing.load())
        return false;
    // Asked only once a deadline has passed, so a plain read each time is cheap.
    const int fd = ::open(file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = true;
        return false;
    }
    char buffer[256];
    const ssize_t count = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (count <= 0)
        return false;
    return someAverage10(QByteArray(buffer, int(count))) >= busyFromPercent;
}

double HostCpuPressure::someAverage10(const QByteArray& text)
{
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("some "))
            continue;
        for (const QByteArray& field : line.split(' ')) {
            if (!field.startsWith("avg10="))
                continue;
            bool ok = false;
            const double value = field.mid(6).toDouble(&ok);
            return ok && value >= 0 ? value : -1;
        }
    }
    return -1;
}
