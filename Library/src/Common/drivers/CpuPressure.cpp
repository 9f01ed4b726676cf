#include "CpuPressure.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

CpuPressure::CpuPressure(const QString& file)
    : fd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC))
{
}

CpuPressure::~CpuPressure()
{
    if (fd >= 0)
        ::close(fd);
}

std::optional<quint64> CpuPressure::waitedUs() const
{
    if (fd < 0)
        return std::nullopt;
    // A read from the start makes the kernel write the account afresh; pread
    // keeps no offset, so threads may read at once.
    char text[256];
    const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
    if (length <= 0)
        return std::nullopt;
    return someTotalUs(QByteArray::fromRawData(text, int(length)));
}

std::optional<quint64> CpuPressure::someTotalUs(const QByteArray& text)
{
    const int lineEnd = text.indexOf('\n');
    const QByteArray some = text.left(lineEnd < 0 ? text.size() : lineEnd);
    if (!some.startsWith("some "))
        return std::nullopt;
    const int at = some.indexOf(" total=");
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const quint64 total = some.mid(at + 7).trimmed().toULongLong(&ok);
    return ok ? std::optional<quint64>(total) : std::nullopt;
}
