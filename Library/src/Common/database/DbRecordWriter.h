#pragma once

#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbSession.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QVector>

#include <functional>

class Ct;
class DbSession;
class I_DbRecord;
class Meter;
class Vt;

// The equipment, library and tag saves of the handle (the contracts, under
// "Record writing", are written there). Every element is checked first; the
// statements of each record then run as they are made, inside the call's one
// transaction.
class DbRecordWriter
{
public:
    // `operation`: the full signature of the store's member, for the log.
    DbRecordWriter(DbSession& db, DbRecordTrees& trees, const char* operation)
        : db(db), trees(trees), operation(operation)
    {
    }

    template<typename Record>
    ErrorCodeString save(const Record& record)
    {
        return save(QVector<Record>{record});
    }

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

    // saveMeters, saveCt and saveVt of a vector; `stored` reads the row under
    // a key as it is stored (key 0 when there is none).
    template<typename Record>
    using StoredRow = std::function<Record(qint64)>;
    ErrorCodeString saveNew(const QVector<Meter>& meters, const StoredRow<Meter>& stored);
    ErrorCodeString saveNew(const QVector<Ct>& cts, const StoredRow<Ct>& stored);
    ErrorCodeString saveNew(const QVector<Vt>& vts, const StoredRow<Vt>& stored);

    // markRecordAsDirty.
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
                                const StoredRow<Record>& storedOf, const NewOnlyWording& wording);
    ErrorCodeString run(const QVector<SqlQuery>& queries);
    ErrorCodeString inOneTransaction(const std::function<ErrorCodeString(const DbConnection::InTransaction&)>& work);
    ErrorCodeString logged(const ErrorCodeString& result) const;

    DbSession& db;
    DbRecordTrees& trees;
    const char* operation;
};
