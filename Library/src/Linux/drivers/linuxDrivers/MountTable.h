#pragma once

#include <QString>
#include <QStringList>

// The mount points the kernel lists in "/proc/mounts" (below the root, so a
// simulated unit or a test gives its own table).
class MountTable
{
public:
    MountTable() = delete;

    // Mount points with the octal escapes of the table decoded.
    static QStringList mountPoints();
    // Whether a drive is mounted at the folder itself.
    static bool isMountPoint(const QString& systemPath);
    // Whether a drive is mounted at the folder or anywhere below it.
    static bool holdsMount(const QString& systemPath);
};
