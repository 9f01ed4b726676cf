#pragma once

#include "Common/database/KeyValueArray.h"
#include "Common/structs/ErrorCodeString.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class Ct;
class CtBurdenAndRatioMeasurement;
class CtSequenceResult;
class CtTestResult;
class DbRecordTrees;
class DbSession;
class EvseCharger;
class EvseSequenceResult;
class EvseTestResult;
class Meter;
class MeterSequenceResult;
class MeterStation;
class MeterStationSequenceResult;
class MeterTestResult;
class MetrologyResult;
class SiteScanChanResult;
class SiteScanTestResult;
class Vt;
class VtBurdenAndRatioMeasurement;
class VtSequenceResult;
class VtTestResult;
class WfgTarget;

// Stored test results: reading whole trees by key or identifier, saving and
// deleting them, and moving them to a new revision of their item.
class ResultStore
{
public:
    ResultStore(DbSession& session, DbRecordTrees& trees) : session(session), trees(trees) {}

    // Readers never fail: a failed query is logged and read as
    // no row, a record not found comes back with recordKey 0 and a list
    // empty. By key: the row with exactly that key, dirty or not, with its
    // whole tree (tests in test order, points by target burden, channels by
    // number; dirty meter, CT, VT and site-scan tests left out).
    MeterStationSequenceResult getMeterStationSequenceResult(qint64 recordKey);
    MeterSequenceResult getMeterSequenceResult(qint64 recordKey);
    CtSequenceResult getCtSequenceResult(qint64 recordKey);
    VtSequenceResult getVtSequenceResult(qint64 recordKey);
    EvseSequenceResult getEvseSequenceResult(qint64 recordKey);
    WfgTarget getWaveformTarget(qint64 recordKey);
    MetrologyResult getMetrologyResult(qint64 recordKey);
    QVector<MeterTestResult> getMeterTestResultsByMeterSequenceResultKey(qint64 meterSequenceResultKey);
    QVector<CtTestResult> getCtTestResultsByCtSequenceResultKey(qint64 ctSequenceResultKey);
    QVector<VtTestResult> getVtTestResultsByVtSequenceResultKey(qint64 vtSequenceResultKey);
    QVector<SiteScanTestResult> getSiteScanTestResultsByMeterStationSequenceResultKey(qint64 meterStationSequenceResultKey);
    QVector<EvseTestResult> getEvseTestResultsByEvseSequenceResultKey(qint64 evseSequenceResultKey);
    QVector<CtBurdenAndRatioMeasurement> getCtBurdenAndRatioMeasurementsByCtTestResultKey(qint64 ctTestResultKey);
    QVector<VtBurdenAndRatioMeasurement> getVtBurdenAndRatioMeasurementsByVtTestResultKey(qint64 vtTestResultKey);
    QVector<SiteScanChanResult> getSiteScanChanResultsBySiteScanTestResultKey(qint64 siteScanTestResultKey);
    // By identifier: the current revision of each result (newest row per
    // sequenceResultId, the greater key on a tie, none when that row is
    // dirty) whose text column equals the argument exactly; lists newest first.
    MeterStationSequenceResult getMeterStationSequenceResult(const QString& sequenceResultId);
    QVector<MeterStationSequenceResult> getMeterStationSequenceResultsByMeterStationId(const QString& meterStationId);
    MeterStationSequenceResult getMeterStationSequenceResultWithMeterSequenceResultId(const QString& sequenceResultId);
    MeterStationSequenceResult getMeterStationSequenceResultWithCtSequenceResultId(const QString& sequenceResultId);
    MeterStationSequenceResult getMeterStationSequenceResultWithVtSequenceResultId(const QString& sequenceResultId);
    QVector<MeterSequenceResult> getMeterSequenceResultsByMeterSerial(const QString& meterSerial);
    QVector<CtSequenceResult> getCtSequenceResultsByCtSerial(const QString& ctSerial);
    QVector<VtSequenceResult> getVtSequenceResultsByVtSerial(const QString& vtSerial);
    QVector<EvseSequenceResult> getEvseSequenceResultByChargerSerial(const QString& chargerSerial);
    // Earlier CT admittance readings of a station: rows with
    // meterStationSequenceResultId, insertedDateTime, ctA/ctB/ctCMillisiemens,
    // testIndex and testIteration; a negative limit means every row.
    KeyValueArray getAdmittanceResultsByStationId(const QString& meterStationId, const QDateTime& before,
                                                  qint32 limit, Qt::SortOrder order);
    // Saving a result replaces the tree stored under its key, in one
    // transaction; a vector is one transaction for all. Every record is
    // validated with the key check first: a failure is logged, returned, and
    // nothing is written.
    ErrorCodeString saveMeterStationSequenceResult(const MeterStationSequenceResult& result);
    ErrorCodeString saveMeterStationSequenceResult(const QVector<MeterStationSequenceResult>& results);
    ErrorCodeString saveMeterSequenceResult(const MeterSequenceResult& result);
    ErrorCodeString saveMeterSequenceResult(const QVector<MeterSequenceResult>& results);
    ErrorCodeString saveCtSequenceResult(const CtSequenceResult& result);
    ErrorCodeString saveCtSequenceResult(const QVector<CtSequenceResult>& results);
    ErrorCodeString saveVtSequenceResult(const VtSequenceResult& result);
    ErrorCodeString saveVtSequenceResult(const QVector<VtSequenceResult>& results);
    ErrorCodeString saveEvseSequenceResult(const EvseSequenceResult& result);
    ErrorCodeString saveEvseSequenceResult(const QVector<EvseSequenceResult>& results);
    // Remove a stored tree (a station result with its meter, CT, VT and site-scan
    // trees, never equipment). A key not stored is success; a failed delete is
    // logged and returned, so a caller never reports a delete that did not happen.
    ErrorCodeString deleteMeterStationSequenceResult(qint64 recordKey);
    ErrorCodeString deleteMeterSequenceResult(qint64 recordKey);
    ErrorCodeString deleteCtSequenceResult(qint64 recordKey);
    ErrorCodeString deleteVtSequenceResult(qint64 recordKey);
    ErrorCodeString deleteEvseSequenceResult(qint64 recordKey);
    // Moves the results of an item to its new revision under a new identity,
    // in one transaction: deletion rows for the previous item (and for the
    // station's equipment the new one no longer carries) and for the top rows
    // of its current results, then the new item and copies of the results
    // under new keys naming it. Copies are stamped after the deletion rows, so
    // a moved result never reads as its older state. Not logged.
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const MeterStation& previous, const MeterStation& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const Meter& previous, const Meter& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const Ct& previous, const Ct& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const Vt& previous, const Vt& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const EvseCharger& previous, const EvseCharger& next);

private:
    DbSession& session;
    DbRecordTrees& trees;
};
