#pragma once

#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDateTime>
#include <QString>

#include <functional>

// A stored sequence result is never changed in place: deleting one of its
// tests writes a copy in which that test's rows (every phase) are marked
// dirty. Every stored row of the copy gets a fresh key with its links
// following, so the copy is a tree of its own that passes the record checks
// and reads back whole; identifiers and measured values are kept.
class DeletedTestCopy
{
public:
    using KeyMaker = std::function<qint64()>;

    DeletedTestCopy(const QString& user, const QDateTime& when, KeyMaker newKey);

    MeterStationSequenceResult make(MeterStationSequenceResult run, qint32 testIndex, qint32 testIteration) const;

private:
    QString user;
    QDateTime when;
    KeyMaker newKey;
};
