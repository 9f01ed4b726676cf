#include "UnitTimeZone.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/TimeZone.h"

#include <QFile>

QString UnitTimeZone::read(const QString& fallback)
{
    QFile file(RootPath::resolve(QStringLiteral("/etc/timezone")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return fallback;
    // A zone is a short name: a larger file is not the zone file's.
    QByteArray text = file.read(256);
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return QString::fromUtf8(text).trimmed();
}

QString UnitTimeZone::linuxZone(const QString& windowsZone, const QString& fallback)
{
    const QString zone = TimeZone::getLinuxTimeZone(windowsZone);
    return zone.isEmpty() ? fallback : zone;
}
