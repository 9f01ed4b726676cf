#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

class DbSession;

// Whether a file is a database of the shared schema that the program may
// use: it passes SQLite's integrity check, holds exactly the catalogue's
// tables (as tables) and indexes besides SQLite's own, nothing that runs code
// (no view, trigger or virtual table), the latest schema version, every
// column of the catalogue, and each table and index defined as the seed
// database defines it: a column's type, a constraint or an index expression
// of its own would change what every later save stores or costs.
class DbSchemaCheck
{
public:
    explicit DbSchemaCheck(DbSession& db) : db(db) {}

    // 1113 for a damaged file, a missing table or column, an object that is
    // not the catalogue's or one defined otherwise; 1114 for an older schema
    // (or an unreadable version); a query error as it came.
    ErrorCodeString verify();
    // Only the objects: a view, a trigger, a virtual table, a table or index
    // the catalogue does not name (1113 with the first one), else success.
    ErrorCodeString onlyCatalogueObjects(bool allowUnknownTables);
    // Only the definitions: every catalogue table and index the file holds is
    // defined as in the seed; the columns added after the layout was fixed may
    // be missing or appended in any order (1113 with the first other one).
    ErrorCodeString seedDefinitions();

private:
    DbSession& db;
};
