#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QVector>

class DatabaseHandle;

// The database at start-up: an old or damaged file is copied to the archive
// folder before the migration to the latest schema, and one the migration
// cannot mend is replaced by a new one.
class DatabaseStart
{
public:
    DatabaseStart() = delete;

    // The errors the unit starts with; archiveFolder is a resolved path.
    static QVector<ErrorCodeString> prepare(DatabaseHandle& db, const QString& archiveFolder);
};
