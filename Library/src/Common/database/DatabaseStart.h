#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QVector>

class AdministrationStore;
class DbSession;

// The database at start-up: an old or damaged file is copied to the archive
// folder before the migration to the latest schema, and one the migration
// cannot mend is replaced by a new one.
class DatabaseStart
{
public:
    DatabaseStart() = delete;

    // The errors the unit starts with; archiveFolder is a resolved path.
    // The schema's store and the session of the same database.
    static QVector<ErrorCodeString> prepare(AdministrationStore& schema, DbSession& session, const QString& archiveFolder);
};
