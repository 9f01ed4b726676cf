#include "Common/drivers/InstanceLock.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QFileInfo>

const QString InstanceLock::defaultPath = QStringLiteral("/tmp/Orvane.lock");

InstanceLock::InstanceLock(const QString& systemPath)
    : filePath(RootPath::resolve(systemPath)), lock(std::make_unique<QLockFile>(filePath))
{
}

InstanceLock::~InstanceLock() = default;

ErrorCodeString InstanceLock::take(int timeoutMs)
{
    // A fresh scratch root has no "/tmp" yet; on the instrument it exists.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    if (lock->tryLock(timeoutMs))
        return ErrorCodeString();
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Lock file held by another process: ") + filePath);
    case QLockFile::PermissionError:
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("No permission to create the lock file: ") + filePath);
    default:
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to create the lock file: ") + filePath);
    }
}

bool InstanceLock::isTaken() const
{
    return lock->isLocked();
}

void InstanceLock::release()
{
    lock->unlock();
}
