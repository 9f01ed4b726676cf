/*
 * Builds a sysfs-like GPIO folder tree below the path root and reads or sets line levels through
 * its value files. create() has to run first for a line, as it makes the folder and files the
 * other calls work on.
 */
#include "Sim/SimGpioLines.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"

#include <QDir>
#include <QFile>

namespace {
QString lineFolder(qint32 line)
{
    return RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio%1").arg(line));
}

void createFile(const QString& path, const QByteArray& content)
{
    // Keeps a level or direction set earlier when create() runs again for the same line.
    if (QFile::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}
}

void SimGpioLines::create(const QList<qint32>& lines)
{
    const QString gpioRoot = RootPath::resolve(QStringLiteral("/sys/class/gpio"));
    // The folder must exist before createFile(), since opening a QFile for writing does not create
    // missing folders.
    QDir().mkpath(gpioRoot);
    createFile(gpioRoot + QStringLiteral("/export"), QByteArray());
    for (qint32 line : lines) {
        const QString folder = lineFolder(line);
        QDir().mkpath(folder);
        createFile(folder + QStringLiteral("/direction"), "in\n");
        createFile(folder + QStringLiteral("/value"), "0\n");
        createFile(folder + QStringLiteral("/edge"), "none\n");
    }
}

QString SimGpioLines::valueFile(qint32 line)
{
    return lineFolder(line) + QStringLiteral("/value");
}

bool SimGpioLines::isHigh(qint32 line)
{
    return SysfsFile::readNumber(valueFile(line)) != 0;
}

void SimGpioLines::setLevel(qint32 line, bool high)
{
    SysfsFile::write(valueFile(line), high ? "1\n" : "0\n");
}
