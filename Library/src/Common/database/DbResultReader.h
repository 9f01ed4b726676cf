#pragma once

#include "Common/database/SqlQuery.h"

#include <QVector>

class DatabaseHandle;
class CtSequenceResult;
class EvseSequenceResult;
class MeterSequenceResult;
class MeterStationSequenceResult;
class VtSequenceResult;

// Rebuilds stored result trees from the top key down, one query per table and
// parent, each by a key column (the primary key or an indexed parent key), so
// the cost of a tree follows the tree and not the size of the tables; a whole
// tree is read in one read transaction. Every level below is read through the
// handle's own reader of that level, so a failed query is logged under that
// reader's name and empties only its own branch. The contracts of the
// operations are the handle's result readers.
class DbResultReader
{
public:
    // `operation`: the signature that a failed query of this reader is logged under.
    DbResultReader(DatabaseHandle& db, const char* operation);

    // The record with exactly that key, with its tree.
    template<typename R>
    R byKey(qint64 recordKey);
    // The rows under one parent key, children filled, in the list's order.
    template<typename R>
    QVector<R> byParent(qint64 parentKey);

    // A result built from its own row, completed with everything below it
    // exactly as byKey does (the searches build from their rows).
    static void complete(DatabaseHandle& db, MeterStationSequenceResult& station);
    static void complete(DatabaseHandle& db, MeterSequenceResult& meter);
    static void complete(DatabaseHandle& db, CtSequenceResult& ct);
    static void complete(DatabaseHandle& db, VtSequenceResult& vt);
    static void complete(DatabaseHandle& db, EvseSequenceResult& evse);

private:
    template<typename R>
    R row(qint64 recordKey, bool& found);

    DatabaseHandle& db;
    const char* operation;
};
