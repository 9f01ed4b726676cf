#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

// A consistent copy of a live database file, taken with SQLite's online
// backup under the process-wide database lock: no writer of this process is
// between statements while the pages are copied, and the copy is a whole
// database, never a file caught mid-write. Both paths are file-system paths
// (already under the root). An existing target is refused, not replaced.
class DbBackupCopy
{
public:
    DbBackupCopy() = delete;

    static ErrorCodeString copy(const QString& sourcePath, const QString& targetPath);
};
