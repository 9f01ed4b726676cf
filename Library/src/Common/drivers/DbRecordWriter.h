#pragma once

#include "Common/drivers/DbRecordTrees.h"
#include "Common/drivers/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QVector>

class DatabaseHandle;
class I_DbRecord;

// Saves records through a handle: each element is checked with the key check
// first, then all statements of the call run as one transaction, so a call
// stores all of its rows or none. Failures are logged as a warning under the
// name of the handle's operation and returned.
class DbRecordWriter
{
public:
    // `operation`: the full signature of the handle's member, for the log.
    DbRecordWriter(DatabaseHandle& db, const char* operation) : db(db), operation(operation) {}

    template<typename Record>
    ErrorCodeString save(const Record& record)
    {
        return save(QVector<Record>{record});
    }

    // The first invalid element stops the call and nothing is written; an
    // empty vector gives 1111 "Empty SQL string".
    template<typename Record>
    ErrorCodeString save(const QVector<Record>& records)
    {
        DbRecordTrees trees(db);
        QVector<SqlQuery> queries;
        for (const Record& record : records) {
            const ErrorCodeString valid = record.isValid(true);
            if (valid.errorCode != 0)
                return logged(valid);
            queries << trees.rows(record);
        }
        return logged(run(queries));
    }

    // The dirty copy of the record's row; 1115 for a record without a key.
    // Not logged here: the caller reports it.
    ErrorCodeString markDirty(const I_DbRecord& record);

private:
    ErrorCodeString run(const QVector<SqlQuery>& queries);
    ErrorCodeString logged(const ErrorCodeString& result) const;

    DatabaseHandle& db;
    const char* operation;
};
