#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QLockFile>
#include <QString>

#include <memory>

// The one-instance guard of a program: a lock file under the path root
// ("/tmp/Orvane.lock" on the instrument), held for the life of the object.
// A start never waits on it for long: a lock held by a running process is
// reported as busy, one that cannot be taken for another reason (no folder,
// no rights) is reported as such instead of being retried.
class InstanceLock
{
public:
    static const QString defaultPath;

    explicit InstanceLock(const QString& systemPath = defaultPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Success when taken; ERR_BUSY when another process holds it; ERR_FILE_OPEN
    // with the reason when the file cannot be made.
    ErrorCodeString take(int timeoutMs);
    bool isTaken() const;
    void release();

    QString path() const { return filePath; }

private:
    QString filePath;
    std::unique_ptr<QLockFile> lock;
};
