#pragma once

#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class DbSession;
class ResultStore;
class CtSequenceResult;
class EvseSequenceResult;
class MeterSequenceResult;
class MeterStationSequenceResult;
class VtSequenceResult;

// The result searches of the handle (getMeterStationSequenceResult by
// identifier ... getAdmittanceResultsByStationId; the contracts are written
// there). A listing and the trees in it are read as one snapshot, each tree
// completed by the result readers.
class DbResultSearch
{
public:
    // `operation`: the signature that a failed query is logged under.
    DbResultSearch(DbSession& db, ResultStore& results, const char* operation);

    // The current results (each a whole tree) whose `column` equals `text`,
    // newest first.
    template<typename R>
    QVector<R> where(const QString& column, const QString& text);
    // The newest current station result holding `text` in any of `columns`;
    // a default record when there is none.
    MeterStationSequenceResult meterStationSequenceResultWith(const QStringList& columns, const QString& text);

    // The CT admittance readings of a station's current results started
    // strictly before `before`: one row per result with an error-free reading
    // in slot A. A negative limit means every row.
    KeyValueArray admittanceResults(const QString& stationId, const QDateTime& before, qint32 limit,
                                    Qt::SortOrder order);

    // The current revisions of `table` whose value in any of `columns` equals
    // `text`, newest first; `columnList` empty for every column.
    static SqlQuery latestWhere(const QString& table, const QStringList& columns, const QString& text,
                                const QStringList& columnList = QStringList());

private:
    KeyValueArray run(const SqlQuery& query);

    DbSession& db;
    ResultStore& store;
    const char* operation;
};
