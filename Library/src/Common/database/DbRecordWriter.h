#pragma once

#include "Common/database/DbConnection.h"
#include "Common/database/DbRecordTrees.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QVector>

class Ct;
class DatabaseHandle;
class I_DbRecord;
class Meter;
class Vt;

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
        if (records.isEmpty())
            return logged(ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Empty SQL string")));
        for (const Record& record : records) {
            const ErrorCodeString valid = record.isValid(true);
            if (valid.errorCode != 0)
                return logged(valid);
        }
        // Each record's statements run as they are made, in the one transaction.
        DbRecordTrees trees(db);
        return logged(inOneTransaction([&](const DbConnection::InTransaction& run) {
            for (const Record& record : records) {
                for (const SqlQuery& query : trees.rows(record)) {
                    const ErrorCodeString ran = run(query, nullptr);
                    if (ran.errorCode != 0)
                        return ran;
                }
            }
            return ErrorCodeString();
        }));
    }

    // Vectors from peers that may hold what is stored already: an element
    // without serial or key is skipped, one stored unchanged under its key is
    // skipped, and one changed under a stored key or invalid stops the call
    // with 3 and nothing is written. 1111 "No new Meters to save" (Cts, Vts)
    // when nothing is left, not logged.
    ErrorCodeString saveNew(const QVector<Meter>& meters);
    ErrorCodeString saveNew(const QVector<Ct>& cts);
    ErrorCodeString saveNew(const QVector<Vt>& vts);

    // The dirty copy of the record's row; 1115 for a record without a key.
    // Not logged here: the caller reports it.
    ErrorCodeString markDirty(const I_DbRecord& record);

private:
    struct NewOnlyWording
    {
        QString prefix;
        QString exists;
        QString nothingNew;
    };

    template<typename Record>
    ErrorCodeString saveNewOnes(const QVector<Record>& records, QString Record::*serialOf,
                                Record (DatabaseHandle::*storedOf)(qint64, bool), const NewOnlyWording& wording);
    ErrorCodeString run(const QVector<SqlQuery>& queries);
    ErrorCodeString inOneTransaction(const std::function<ErrorCodeString(const DbConnection::InTransaction&)>& work);
    ErrorCodeString logged(const ErrorCodeString& result) const;

    DatabaseHandle& db;
    const char* operation;
};
