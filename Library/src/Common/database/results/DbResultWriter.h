#pragma once

#include "Common/database/DbConnection.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QSet>
#include <QVector>

class DbSession;
class CtSequenceResult;
class EvseSequenceResult;
class MeterSequenceResult;
class MeterStationSequenceResult;
class VtSequenceResult;

// The result saves and deletes of the handle (the contracts are written
// there): the type's delete template where a tree is stored under the key,
// then the inserts of the new tree, each tree's statements (DbRecordTrees)
// run as they are made inside the call's one transaction. Which keys hold a
// tree is looked up for a batch of results at once, so saving new results
// runs no delete at all.
class DbResultWriter
{
public:
    using Query = QVector<SqlQuery>;

    // `operation`: the signature that a failure is logged under.
    DbResultWriter(DbSession& db, const char* operation);

    ErrorCodeString save(const QVector<MeterStationSequenceResult>& results);
    ErrorCodeString save(const QVector<MeterSequenceResult>& results);
    ErrorCodeString save(const QVector<CtSequenceResult>& results);
    ErrorCodeString save(const QVector<VtSequenceResult>& results);
    ErrorCodeString save(const QVector<EvseSequenceResult>& results);

    // Runs a delete template (or any statements) in one call; a failure is
    // logged and returned. A key that is not stored deletes nothing.
    ErrorCodeString run(const Query& query);

    // The stored tree under the key, children before the rows they are found
    // through; a template that cannot be read gives an empty text (1111).
    static Query genDeleteMeterStationSequenceResultQuery(qint64 recordKey);
    static Query genDeleteMeterSequenceResultQuery(qint64 recordKey);
    static Query genDeleteCtSequenceResultQuery(qint64 recordKey);
    static Query genDeleteVtSequenceResultQuery(qint64 recordKey);
    static Query genDeleteEvseSequenceResultQuery(qint64 recordKey);

private:
    // What a stored tree leaves under its key, whatever its delete template
    // then reaches through it: the result's own row, or a row of its tests.
    struct StoredTreeRows
    {
        QString table;
        QString childTable;
        QString childColumn;
    };
    // The keys one probe looks up together.
    static constexpr int probedKeys = 200;

    template<typename R>
    ErrorCodeString saveAll(const QVector<R>& results, Query (*deleteTree)(qint64), const StoredTreeRows& probe);
    // The keys of `keys` (at most probedKeys) with a tree stored, added to `stored`.
    static ErrorCodeString storedTrees(const DbConnection::InTransaction& run, const StoredTreeRows& probe,
                                       const QVector<qint64>& keys, QSet<qint64>& stored);
    ErrorCodeString logged(const ErrorCodeString& result) const;

    DbSession& db;
    const char* operation;
};
