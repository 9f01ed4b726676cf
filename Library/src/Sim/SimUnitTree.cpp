/*
 * Writes the system files a monitor reads, with each path moved below the path root by
 * RootPath::resolve. The setters replace a file's whole content through writeSystemFile.
 * applyUsbDrive remembers the drive it plugged last and so can swap or remove it, while direct
 * calls to plugUsbDrive and removeUsbNode leave that memory unchanged.
 */
#include "Sim/SimUnitTree.h"

#include "Common/drivers/RootPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

SimUnitTree::SimUnitTree(const QString& connmanService) : service(connmanService)
{
}

void SimUnitTree::build()
{
    QDir().mkpath(RootPath::resolve(QStringLiteral("/dev")));
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media")));
    writeIfMissing(QStringLiteral("/proc/mounts"), QByteArray());
}

void SimUnitTree::setModuleTemperature(double degC)
{
    // The file holds thousandths of a degree: 41.5 is written as 41500.
    writeSystemFile(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp"),
                    QByteArray::number(qint64(std::lround(degC * 1000))) + '\n');
}

void SimUnitTree::setLightSensorRaw(int raw)
{
    writeSystemFile(QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage0_raw"), QByteArray::number(raw) + '\n');
}

void SimUnitTree::setDhcp(bool dhcp)
{
    // The service name is both the folder and the section heading inside the file, so the two stay
    // in step.
    writeSystemFile(QStringLiteral("/var/lib/connman/") + service + QStringLiteral("/settings"),
                    QByteArray("[") + service.toLatin1() + "]\nAutoConnect=true\nIPv4.method="
                        + (dhcp ? "dhcp" : "manual") + "\n");
}

void SimUnitTree::plugUsbDrive(const QString& name)
{
    writeSystemFile(QStringLiteral("/dev/") + name, QByteArray());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/") + name));
}

void SimUnitTree::removeUsbNode(const QString& name)
{
    QFile::remove(RootPath::resolve(QStringLiteral("/dev/") + name));
}

void SimUnitTree::applyUsbDrive(const QString& name)
{
    // The pattern must match the whole name, so one with a slash or dots, such as "../sda", cannot
    // point outside /dev and /media.
    static const QRegularExpression plainName(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]+")));
    const QString wanted = plainName.match(name).hasMatch() ? name : QString();
    if (!name.isEmpty() && wanted.isEmpty())
        qWarning() << Q_FUNC_INFO << "Ignored USB drive name" << name;
    // Applying the same name again does nothing, so a node removed in between is not put back. An
    // ignored name counts as no drive and unplugs the earlier one.
    if (wanted == pluggedUsb)
        return;
    if (!pluggedUsb.isEmpty())
        removeUsbNode(pluggedUsb);
    if (!wanted.isEmpty())
        plugUsbDrive(wanted);
    pluggedUsb = wanted;
}

void SimUnitTree::writeSystemFile(const QString& systemPath, const QByteArray& content)
{
    const QString path = RootPath::resolve(systemPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating leaves no old digits behind when a shorter value follows a longer one, as 7 after
    // 1023.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void SimUnitTree::writeIfMissing(const QString& systemPath, const QByteArray& content)
{
    if (!QFileInfo::exists(RootPath::resolve(systemPath)))
        writeSystemFile(systemPath, content);
}
