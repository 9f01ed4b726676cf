#include "FpgaFlashMarker.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
}

FpgaFlashMarker::FpgaFlashMarker(quint8 bus, quint8 address)
    : filePath(RootPath::resolve(QStringLiteral("/home/root/fpgaFlash_%1_%2").arg(bus).arg(address)))
{
}

bool FpgaFlashMarker::exists() const
{
    return QFileInfo::exists(filePath);
}

bool FpgaFlashMarker::create() const
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir().mkpath(folder);
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    ::fsync(file.handle());
    file.close();
    syncFolder(folder);
    return true;
}

void FpgaFlashMarker::remove() const
{
    QFile::remove(filePath);
    syncFolder(QFileInfo(filePath).absolutePath());
}
