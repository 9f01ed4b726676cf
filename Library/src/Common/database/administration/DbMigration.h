#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"

#include <QString>

#include <functional>

class DbSession;

// Brings a file to a schema version with the stored step scripts, each step
// one transaction that must write the version it names. The contracts of the
// operations are the handle's (getSchemaRev, updateToSchemaVersion,
// updateToLatestSchema).
class DbMigration
{
public:
    explicit DbMigration(DbSession& db) : db(db) {}

    QString schemaName();
    Version schemaRev();
    ErrorCodeString toVersion(const Version& target);
    // `writeDefaults` rewrites the built-in records after the schema is verified.
    ErrorCodeString toLatest(const std::function<void()>& writeDefaults);
    // Appends the columns and indexes that came after the layout was fixed.
    ErrorCodeString completeSchema();

private:
    // A missing or empty file becomes the seed; a damaged one, one holding
    // code (a view, trigger), or one of the latest schema that defines a
    // catalogue table or index otherwise than the seed, is archived first and
    // named in `archived`.
    ErrorCodeString prepareFile(QString& archived);
    ErrorCodeString createWhenUnversioned();
    ErrorCodeString runChain(const Version& target);
    ErrorCodeString runStep(const QString& script, const Version& expected);

    DbSession& db;
};
