#include "Linux/drivers/linuxDrivers/MountTable.h"

#include "Common/drivers/RootPath.h"

#include <QFile>

QStringList MountTable::mountPoints()
{
    QFile mounts(RootPath::resolve(QStringLiteral("/proc/mounts")));
    QStringList points;
    if (!mounts.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        QByteArray point = fields.at(1);
        for (int at = point.indexOf('\\'); at >= 0 && at + 3 < point.size(); at = point.indexOf('\\', at + 1))
            point.replace(at, 4, QByteArray(1, char(point.mid(at + 1, 3).toInt(nullptr, 8))));
        points << QString::fromUtf8(point);
    }
    return points;
}

bool MountTable::isMountPoint(const QString& systemPath)
{
    return mountPoints().contains(systemPath);
}

bool MountTable::holdsMount(const QString& systemPath)
{
    for (const QString& point : mountPoints()) {
        if (point == systemPath || point.startsWith(systemPath + QLatin1Char('/')))
            return true;
    }
    return false;
}
