#pragma once

#include "Common/database/DatabaseHandle.h"

#include <sqlite3.h>

#include <QMap>
#include <QString>
#include <QStringList>

// What the result storage tests look at in a file: the rows of every result
// table, and how many statements a handle runs.
namespace ResultTables {

inline const QStringList& all()
{
    static const QStringList tables = {
        "MeterStationSequenceResult", "MeterSequenceResult", "MeterTestResult", "WfgTarget", "MetrologyResult",
        "CtSequenceResult", "CtTestResult", "CtBurdenAndRatioMeasurement", "VtSequenceResult", "VtTestResult",
        "VtBurdenAndRatioMeasurement", "SiteScanTestResult", "SiteScanChanResult", "EvseSequenceResult",
        "EvseTestResult"};
    return tables;
}

// Table -> row count, tables without rows left out.
inline QMap<QString, int> rowCounts(DatabaseHandle& db)
{
    QMap<QString, int> counts;
    for (const QString& table : all()) {
        if (const int rows = db.getNumTableRecords(table))
            counts.insert(table, rows);
    }
    return counts;
}

// Counts the SELECT statements of one handle's connection while it lives,
// and the rows they stepped through by full scans.
class SelectCounter
{
public:
    // The handle must have run a query, so that its connection is open.
    explicit SelectCounter(DatabaseHandle& handle) : connection(handle.getDbPtr())
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_PROFILE, &SelectCounter::traced, this);
    }
    ~SelectCounter() { sqlite3_trace_v2(connection, 0, nullptr, nullptr); }
    SelectCounter(const SelectCounter&) = delete;
    SelectCounter& operator=(const SelectCounter&) = delete;

    int selects = 0;
    int fullScanSteps = 0;

private:
    static int traced(unsigned, void* context, void* statement, void*)
    {
        auto* self = static_cast<SelectCounter*>(context);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        if (QByteArray(sqlite3_sql(stmt)).trimmed().toUpper().startsWith("SELECT")) {
            ++self->selects;
            self->fullScanSteps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
        }
        return 0;
    }

    sqlite3* connection;
};
}
