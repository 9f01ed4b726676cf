#pragma once

#include "Common/database/SqlQuery.h"

#include <QVector>

class DbSession;
class ResultStore;
class CtSequenceResult;
class EvseSequenceResult;
class MeterSequenceResult;
class MeterStationSequenceResult;
class VtSequenceResult;

// Rebuilds stored result trees from the top key down, one query per table and
// parent, each by a key column (the primary key or an indexed parent key), so
// the cost of a tree follows the tree and not the size of the tables; a whole
// tree is read in one read transaction. Every level below is read through the
// store's own reader of that level, so a failed query is logged under that
// reader's name and empties only its own branch. The contracts of the
// operations are the handle's result readers.
class DbResultReader
{
public:
    // `operation`: the signature that a failed query of this reader is logged under.
    DbResultReader(DbSession& db, ResultStore& results, const char* operation);

    // The record with exactly that key, with its tree.
    template<typename R>
    R byKey(qint64 recordKey);
    // The rows under one parent key, children filled, in the list's order.
    template<typename R>
    QVector<R> byParent(qint64 parentKey);

    // A result built from its own row, completed with everything below it
    // exactly as byKey does (the searches build from their rows).
    static void complete(ResultStore& results, MeterStationSequenceResult& station);
    static void complete(ResultStore& results, MeterSequenceResult& meter);
    static void complete(ResultStore& results, CtSequenceResult& ct);
    static void complete(ResultStore& results, VtSequenceResult& vt);
    static void complete(ResultStore& results, EvseSequenceResult& evse);

private:
    template<typename R>
    R row(qint64 recordKey, bool& found);

    DbSession& db;
    ResultStore& store;
    const char* operation;
};
