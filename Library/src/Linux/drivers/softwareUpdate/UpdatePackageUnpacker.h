#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

struct TarMember;

// Unpacks a gzip-compressed tar archive into a folder, and nothing outside
// it. Every member is checked before the first byte is written: its path is
// relative and free of "..", a symbolic link points down from where it
// stands (relative, no ".."), a hard link names an earlier file of the
// archive, and there are only files, folders and links. What it unpacks to
// (the tar stream, and the copies that hard links make) is bounded. An
// archive that fails any check is refused whole.
class UpdatePackageUnpacker
{
public:
    UpdatePackageUnpacker() = delete;

    // 4 "Invalid software update package contents!" for a member that would
    // leave the folder or is of another kind, 103 for damaged data (a wrong
    // gzip trailer included), for more than maxUnpackedSize bytes unpacked
    // (both found before anything is written) or for a write that failed (the
    // folder then holds what was written so far).
    static ErrorCodeString unpack(const QByteArray& archive, const QString& folder, qint64 maxUnpackedSize);

    // The member's path inside the folder with "." steps and doubled
    // separators removed ("" is the folder itself); false when it would leave.
    static bool insidePath(const QString& path, QString* inside);

private:
    static ErrorCodeString check(const QByteArray& archive, qint64 maxUnpackedSize);
    static ErrorCodeString extract(const QByteArray& archive, const QString& folder, qint64 maxUnpackedSize);
};
