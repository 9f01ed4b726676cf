#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// A copy of the unit's database written onto a USB drive: the target must
// be a file directly in a drive's folder "/media/<drive>/" (a system path),
// and it is written through a temporary file of its own beside it, flushed
// and renamed, so no half copy is ever left under the target's name. Every
// refusal is 103 with the unit's text.
class DatabaseBackup
{
public:
    DatabaseBackup() = delete;

    static ErrorCodeString write(const QByteArray& database, const QString& filePath);
};
