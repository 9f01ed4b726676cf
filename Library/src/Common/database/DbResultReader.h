#pragma once

#include "Common/database/SqlQuery.h"

#include <QVector>

class DatabaseHandle;
class CtBurdenAndRatioMeasurement;
class CtSequenceResult;
class CtTestResult;
class EvseSequenceResult;
class EvseTestResult;
class MeterSequenceResult;
class MeterStationSequenceResult;
class MeterTestResult;
class MetrologyResult;
class SiteScanChanResult;
class SiteScanTestResult;
class VtBurdenAndRatioMeasurement;
class VtSequenceResult;
class VtTestResult;
class WfgTarget;

// Rebuilds stored result trees from the top key down, one query per table and
// parent, each by a key column (the primary key or an indexed parent key), so
// the cost of a tree follows the tree and not the size of the tables. Every
// level below is read through the handle's own reader of that level: a failed
// query is logged under that reader's name and empties only its own branch.
// Reads no equipment and holds no state.
class DbResultReader
{
public:
    // `operation`: the signature that a failed query of this reader is logged under.
    DbResultReader(DatabaseHandle& db, const char* operation);

    // The row with exactly that key, dirty or not, with its tree; a default
    // record (key 0) when there is none or the query fails.
    MeterStationSequenceResult meterStationSequenceResult(qint64 recordKey);
    MeterSequenceResult meterSequenceResult(qint64 recordKey);
    CtSequenceResult ctSequenceResult(qint64 recordKey);
    VtSequenceResult vtSequenceResult(qint64 recordKey);
    EvseSequenceResult evseSequenceResult(qint64 recordKey);
    WfgTarget waveformTarget(qint64 recordKey);
    MetrologyResult metrologyResult(qint64 recordKey);

    // The rows under one parent key, children filled, in test order (tests),
    // ascending target burden (measurements) or channel number (channels).
    // Dirty meter, CT, VT and site-scan tests are left out.
    QVector<MeterTestResult> meterTestResults(qint64 meterSequenceResultKey);
    QVector<CtTestResult> ctTestResults(qint64 ctSequenceResultKey);
    QVector<VtTestResult> vtTestResults(qint64 vtSequenceResultKey);
    QVector<SiteScanTestResult> siteScanTestResults(qint64 meterStationSequenceResultKey);
    QVector<EvseTestResult> evseTestResults(qint64 evseSequenceResultKey);
    QVector<CtBurdenAndRatioMeasurement> ctMeasurements(qint64 ctTestResultKey);
    QVector<VtBurdenAndRatioMeasurement> vtMeasurements(qint64 vtTestResultKey);
    QVector<SiteScanChanResult> siteScanChanResults(qint64 siteScanTestResultKey);

    // A result built from its own row, completed with everything below it
    // exactly as the readers by key do (the searches build from their rows).
    static void complete(DatabaseHandle& db, MeterStationSequenceResult& station);
    static void complete(DatabaseHandle& db, MeterSequenceResult& meter);
    static void complete(DatabaseHandle& db, CtSequenceResult& ct);
    static void complete(DatabaseHandle& db, VtSequenceResult& vt);
    static void complete(DatabaseHandle& db, EvseSequenceResult& evse);

private:
    enum class Rows { All, CurrentTests };

    // The tests under a parent that are no deletion rows, in test order.
    static SqlQuery currentTests(const QString& table, const char* parentColumn, qint64 parentKey);
    template<typename R>
    R byKey(qint64 recordKey, bool* found = nullptr);
    // A sequence result with its tree; nothing below is read when no row has the key.
    template<typename R>
    R completeByKey(qint64 recordKey);
    template<typename R>
    QVector<R> byParent(const char* column, qint64 key, Rows rows);

    DatabaseHandle& db;
    const char* operation;
};
