#pragma once

#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

struct sqlite3;
class DbStatementCache;

// Runs the statements of one query, one after the other, on an open
// connection with its statement cache: binds the values, steps each
// statement to its end and appends every result row to `rows` (when given)
// as column name -> text, NULL as an empty text, a later column of the same
// name replacing an earlier one. Takes no lock and starts no transaction: the
// caller owns both.
class SqliteStatementRunner
{
public:
    static ErrorCodeString run(sqlite3* connection, DbStatementCache& cache, const SqlQuery& query,
                               KeyValueArray* rows);

    // Runs a text without parameters or rows ("BEGIN", "COMMIT", a pragma).
    static ErrorCodeString exec(sqlite3* connection, const char* text);

    // The error of the connection's last call: ERR_DB_MODIFIER + result code.
    static ErrorCodeString lastError(sqlite3* connection, int resultCode);
};
