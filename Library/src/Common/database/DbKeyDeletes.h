#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QVector>

class DbSession;

// Hard deletes by record key, each one transaction: the row, its child rows,
// and the linked rows that only the deleted row used, by the table of the
// record. The contracts are the handle's (deleteSequence ... deleteItemTag).
class DbKeyDeletes
{
public:
    // `operation`: the signature that a failure is logged under.
    DbKeyDeletes(DbSession& db, const char* operation) : db(db), operation(operation) {}

    // The row of the record's table under the key, with what goes with it.
    template<typename Record>
    ErrorCodeString remove(qint64 key)
    {
        return remove(Record().getTableName(), key);
    }
    ErrorCodeString remove(const QString& table, qint64 key);

private:
    static QVector<SqlQuery> before(const QString& table, qint64 key);
    ErrorCodeString run(const QVector<SqlQuery>& queries);

    DbSession& db;
    const char* operation;
};
