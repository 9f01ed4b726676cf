#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// File operations on a database file that must never leave it empty or half
// written: new content goes to a temporary file in the same folder, is flushed
// to storage and renamed over the old file.
class DatabaseFile
{
public:
    // Owner and group read and write; no access for others, since the file
    // holds password hashes and every record of the unit.
    static constexpr QFileDevice::Permissions mode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

    // A private temporary file next to `path` holding `bytes`, flushed to
    // storage; its name, or an empty text (and `error` set) on failure. The
    // caller renames it into place or removes it.
    static QString writeTemporary(const QString& path, const QByteArray& bytes, ErrorCodeString& error);

    // Renames `temporary` over `path` and flushes the folder; the journal files
    // of the old file go first, so they cannot be replayed into the new one.
    static ErrorCodeString replace(const QString& temporary, const QString& path);

    // Moves a damaged file aside as "<path>.damaged-<yyyyMMdd-HHmmss>" and
    // returns that name; an empty text when the rename fails.
    static QString archive(const QString& path);

    static bool setMode(const QString& path);
};
