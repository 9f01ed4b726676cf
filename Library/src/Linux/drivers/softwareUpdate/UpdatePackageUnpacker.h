#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

struct TarMember;

// Unpacks a gzip-compressed tar archive into a folder, and nothing outside
// it. Every member is checked before the first byte is written: its path is
// relative and free of "..", a symbolic link points down from where it
// stands (relative, no ".."), a hard link names an earlier file of the
// archive, and there are only files, folders and links. An archive that
// fails any check is refused whole.
class UpdatePackageUnpacker
{
public:
    UpdatePackageUnpacker() = delete;

    // 4 "Invalid software update package contents!" for a member that would
    // leave the folder or is of another kind, 103 for damaged data or a
    // write that failed (the folder then holds what was written so far).
    static ErrorCodeString unpack(const QByteArray& archive, const QString& folder);

    // The member's path inside the folder with "." steps and doubled
    // separators removed ("" is the folder itself); false when it would leave.
    static bool insidePath(const QString& path, QString* inside);

private:
    static ErrorCodeString check(const QByteArray& archive);
    static ErrorCodeString extract(const QByteArray& archive, const QString& folder);
};
