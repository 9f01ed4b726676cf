#include "ResultStore.h"

#include "Common/database/DbSession.h"
#include "Common/database/results/DbResultReader.h"
#include "Common/database/results/DbResultSearch.h"
#include "Common/database/results/DbResultTransfer.h"
#include "Common/database/results/DbResultWriter.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

MeterStationSequenceResult ResultStore::getMeterStationSequenceResult(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<MeterStationSequenceResult>(recordKey);
}

MeterSequenceResult ResultStore::getMeterSequenceResult(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<MeterSequenceResult>(recordKey);
}

CtSequenceResult ResultStore::getCtSequenceResult(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<CtSequenceResult>(recordKey);
}

VtSequenceResult ResultStore::getVtSequenceResult(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<VtSequenceResult>(recordKey);
}

EvseSequenceResult ResultStore::getEvseSequenceResult(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<EvseSequenceResult>(recordKey);
}

WfgTarget ResultStore::getWaveformTarget(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<WfgTarget>(recordKey);
}

MetrologyResult ResultStore::getMetrologyResult(qint64 recordKey)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byKey<MetrologyResult>(recordKey);
}

QVector<MeterTestResult> ResultStore::getMeterTestResultsByMeterSequenceResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<MeterTestResult>(key);
}

QVector<CtTestResult> ResultStore::getCtTestResultsByCtSequenceResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<CtTestResult>(key);
}

QVector<VtTestResult> ResultStore::getVtTestResultsByVtSequenceResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<VtTestResult>(key);
}

QVector<SiteScanTestResult> ResultStore::getSiteScanTestResultsByMeterStationSequenceResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<SiteScanTestResult>(key);
}

QVector<EvseTestResult> ResultStore::getEvseTestResultsByEvseSequenceResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<EvseTestResult>(key);
}

QVector<CtBurdenAndRatioMeasurement> ResultStore::getCtBurdenAndRatioMeasurementsByCtTestResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<CtBurdenAndRatioMeasurement>(key);
}

QVector<VtBurdenAndRatioMeasurement> ResultStore::getVtBurdenAndRatioMeasurementsByVtTestResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<VtBurdenAndRatioMeasurement>(key);
}

QVector<SiteScanChanResult> ResultStore::getSiteScanChanResultsBySiteScanTestResultKey(qint64 key)
{
    return DbResultReader(session, *this, Q_FUNC_INFO).byParent<SiteScanChanResult>(key);
}

MeterStationSequenceResult ResultStore::getMeterStationSequenceResult(const QString& sequenceResultId)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO)
        .where<MeterStationSequenceResult>(QStringLiteral("sequenceResultId"), sequenceResultId)
        .value(0);
}

QVector<MeterStationSequenceResult> ResultStore::getMeterStationSequenceResultsByMeterStationId(const QString& id)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO)
        .where<MeterStationSequenceResult>(QStringLiteral("meterStationId"), id);
}

MeterStationSequenceResult ResultStore::getMeterStationSequenceResultWithMeterSequenceResultId(const QString& id)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO).meterStationSequenceResultWith({QStringLiteral("meterSequenceResultId")}, id);
}

MeterStationSequenceResult ResultStore::getMeterStationSequenceResultWithCtSequenceResultId(const QString& id)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO).meterStationSequenceResultWith(
        {QStringLiteral("ctSequenceResultIdA"), QStringLiteral("ctSequenceResultIdB"), QStringLiteral("ctSequenceResultIdC")},
        id);
}

MeterStationSequenceResult ResultStore::getMeterStationSequenceResultWithVtSequenceResultId(const QString& id)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO).meterStationSequenceResultWith(
        {QStringLiteral("vtSequenceResultIdA"), QStringLiteral("vtSequenceResultIdB"), QStringLiteral("vtSequenceResultIdC")},
        id);
}

QVector<MeterSequenceResult> ResultStore::getMeterSequenceResultsByMeterSerial(const QString& meterSerial)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO)
        .where<MeterSequenceResult>(QStringLiteral("meterSerial"), meterSerial);
}

QVector<CtSequenceResult> ResultStore::getCtSequenceResultsByCtSerial(const QString& ctSerial)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO).where<CtSequenceResult>(QStringLiteral("ctSerial"), ctSerial);
}

QVector<VtSequenceResult> ResultStore::getVtSequenceResultsByVtSerial(const QString& vtSerial)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO).where<VtSequenceResult>(QStringLiteral("vtSerial"), vtSerial);
}

QVector<EvseSequenceResult> ResultStore::getEvseSequenceResultByChargerSerial(const QString& chargerSerial)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO)
        .where<EvseSequenceResult>(QStringLiteral("evseChargerSerial"), chargerSerial);
}

KeyValueArray ResultStore::getAdmittanceResultsByStationId(const QString& meterStationId, const QDateTime& before,
                                                              qint32 limit, Qt::SortOrder order)
{
    return DbResultSearch(session, *this, Q_FUNC_INFO).admittanceResults(meterStationId, before, limit, order);
}

ErrorCodeString ResultStore::saveMeterStationSequenceResult(const MeterStationSequenceResult& result)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(QVector<MeterStationSequenceResult>{result});
}

ErrorCodeString ResultStore::saveMeterStationSequenceResult(const QVector<MeterStationSequenceResult>& results)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(results);
}

ErrorCodeString ResultStore::saveMeterSequenceResult(const MeterSequenceResult& result)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(QVector<MeterSequenceResult>{result});
}

ErrorCodeString ResultStore::saveMeterSequenceResult(const QVector<MeterSequenceResult>& results)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(results);
}

ErrorCodeString ResultStore::saveCtSequenceResult(const CtSequenceResult& result)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(QVector<CtSequenceResult>{result});
}

ErrorCodeString ResultStore::saveCtSequenceResult(const QVector<CtSequenceResult>& results)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(results);
}

ErrorCodeString ResultStore::saveVtSequenceResult(const VtSequenceResult& result)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(QVector<VtSequenceResult>{result});
}

ErrorCodeString ResultStore::saveVtSequenceResult(const QVector<VtSequenceResult>& results)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(results);
}

ErrorCodeString ResultStore::saveEvseSequenceResult(const EvseSequenceResult& result)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(QVector<EvseSequenceResult>{result});
}

ErrorCodeString ResultStore::saveEvseSequenceResult(const QVector<EvseSequenceResult>& results)
{
    return DbResultWriter(session, Q_FUNC_INFO).save(results);
}

ErrorCodeString ResultStore::deleteMeterStationSequenceResult(qint64 recordKey)
{
    return DbResultWriter(session, Q_FUNC_INFO).run(DbResultWriter::genDeleteMeterStationSequenceResultQuery(recordKey));
}

ErrorCodeString ResultStore::deleteMeterSequenceResult(qint64 recordKey)
{
    return DbResultWriter(session, Q_FUNC_INFO).run(DbResultWriter::genDeleteMeterSequenceResultQuery(recordKey));
}

ErrorCodeString ResultStore::deleteCtSequenceResult(qint64 recordKey)
{
    return DbResultWriter(session, Q_FUNC_INFO).run(DbResultWriter::genDeleteCtSequenceResultQuery(recordKey));
}

ErrorCodeString ResultStore::deleteVtSequenceResult(qint64 recordKey)
{
    return DbResultWriter(session, Q_FUNC_INFO).run(DbResultWriter::genDeleteVtSequenceResultQuery(recordKey));
}

ErrorCodeString ResultStore::deleteEvseSequenceResult(qint64 recordKey)
{
    return DbResultWriter(session, Q_FUNC_INFO).run(DbResultWriter::genDeleteEvseSequenceResultQuery(recordKey));
}

ErrorCodeString ResultStore::transferResultsFromPreviousRecordToNewRecord(const MeterStation& previous,
                                                                             const MeterStation& next)
{
    return DbResultTransfer(session, *this, trees).transfer(previous, next);
}

ErrorCodeString ResultStore::transferResultsFromPreviousRecordToNewRecord(const Meter& previous, const Meter& next)
{
    return DbResultTransfer(session, *this, trees).transfer(previous, next);
}

ErrorCodeString ResultStore::transferResultsFromPreviousRecordToNewRecord(const Ct& previous, const Ct& next)
{
    return DbResultTransfer(session, *this, trees).transfer(previous, next);
}

ErrorCodeString ResultStore::transferResultsFromPreviousRecordToNewRecord(const Vt& previous, const Vt& next)
{
    return DbResultTransfer(session, *this, trees).transfer(previous, next);
}

ErrorCodeString ResultStore::transferResultsFromPreviousRecordToNewRecord(const EvseCharger& previous,
                                                                             const EvseCharger& next)
{
    return DbResultTransfer(session, *this, trees).transfer(previous, next);
}
