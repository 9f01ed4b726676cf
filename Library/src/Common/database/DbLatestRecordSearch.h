#pragma once

#include "Common/database/DbRowReader.h"
#include "Common/structs/db/Sequence.h"

#include <QStringList>
#include <QVector>

// Type-ahead suggestions from the current rows, and the record keys of the
// current revision of every item of a table. The user's text is matched as
// a substring (ASCII letters without regard to case); "%", "_", backslash
// and quotes in it are matched as themselves.
class DbLatestRecordSearch
{
public:
    DbLatestRecordSearch(DbSession& db, const char* operation) : reader(db, operation) {}

    // Distinct manufacturers of the current meters, ascending.
    QStringList searchMeterManufacturers(const QString& searchStr) const;
    // Distinct test reasons of the current rows of Sequence,
    // MeterSequenceResult and MeterStationSequenceResult, each table grouped
    // by the reason itself; empty when any of the three reads fails.
    QStringList searchTestReason(const QString& searchStr) const;

    // Oldest current revision first.
    QVector<qint64> getRecordKeysOfLatestMeters() const;
    QVector<qint64> getRecordKeysOfLatestMeterStations() const;
    QVector<qint64> getRecordKeysOfLatestEvseChargers() const;
    // A name kept under two device types has a current revision under each.
    QVector<qint64> getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType) const;

private:
    static SqlTemplate oldestFirst(const QString& table, const QStringList& idColumns, const QString& column);
    QVector<qint64> keys(const SqlQuery& query) const;

    DbRowReader reader;
};
