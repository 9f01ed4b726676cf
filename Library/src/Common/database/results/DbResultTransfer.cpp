#include "DbResultTransfer.h"

#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbSession.h"
#include "Common/database/ResultCopier.h"
#include "Common/database/results/DbResultWriter.h"
#include "Common/database/results/ResultStore.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <algorithm>
#include <type_traits>

namespace {
using Query = DbResultTransfer::Query;

// Copies made now, by the handles' current user.
ResultCopier copierNow()
{
    return ResultCopier(DbSession::generateUniqueKey, DbSession::getInsertedByUsername());
}

// Only a template that could not be read leaves a statement without text.
bool allBuilt(const Query& query)
{
    return std::all_of(query.begin(), query.end(),
                       [](const SqlQuery& statement) { return !statement.isRunnable() || !statement.text.isEmpty(); });
}

// The results come newest first; copied oldest first, their stamps keep that order.
template<typename Result, typename Copy>
Query copiesOf(const QVector<Result>& results, Copy copy)
{
    Query query;
    for (auto it = results.crbegin(); it != results.crend(); ++it)
        query += copy(*it);
    return query;
}
}

DbResultTransfer::DbResultTransfer(DbSession& session, ResultStore& resultStore, DbRecordTrees& recordTrees)
    : db(session), store(resultStore), trees(recordTrees)
{
}

ErrorCodeString DbResultTransfer::firstInvalid(const QVector<const I_DbRecord*>& records)
{
    for (const I_DbRecord* record : records) {
        const ErrorCodeString valid = record->isValid(true);
        if (valid.errorCode != 0)
            return valid;
    }
    return ErrorCodeString();
}

Query DbResultTransfer::equipmentLeft(const MeterStation& previous, const MeterStation& next)
{
    // The transformers a station stores: slot A always, B and C with a serial.
    const auto carries = [](const auto& transformers, const QString& serial, auto serialOf) {
        for (int slot = PHASE_A; slot <= PHASE_C; ++slot) {
            const QString held = serialOf(transformers[slot]);
            if ((slot == PHASE_A || !held.isEmpty()) && held == serial)
                return true;
        }
        return false;
    };
    const auto ctSerial = [](const Ct& ct) { return ct.ctSerial; };
    const auto vtSerial = [](const Vt& vt) { return vt.vtSerial; };
    Query marking;
    const auto left = [&](const I_DbRecord& record, bool kept) {
        if (record.recordKey != 0 && !kept)
            marking << DbRecordStatements::markDirty(record);
    };
    left(previous.meter, previous.meter.meterSerial == next.meter.meterSerial);
    for (int slot = PHASE_A; slot <= PHASE_C; ++slot) {
        const Ct& ct = previous.ct[slot];
        if (slot == PHASE_A || !ct.ctSerial.isEmpty())
            left(ct, carries(next.ct, ct.ctSerial, ctSerial));
    }
    for (const Vt& vt : previous.vt) {
        if (!vt.vtSerial.isEmpty())
            left(vt, carries(next.vt, vt.vtSerial, vtSerial));
    }
    return marking;
}

template<typename Item, typename Result, typename Copies>
ErrorCodeString DbResultTransfer::moveFound(const Item& previous, const Item& next, QString Item::*identity,
                                            QVector<Result> (ResultStore::*search)(const QString&),
                                            const Copies& copies)
{
    ErrorCodeString invalid = firstInvalid({&previous, &next});
    if (invalid.errorCode != 0)
        return invalid;
    const QVector<Result> stored = (store.*search)(previous.*identity);
    QVector<const I_DbRecord*> found;
    for (const Result& result : stored)
        found << &result;
    invalid = firstInvalid(found);
    if (invalid.errorCode != 0)
        return invalid;

    // Deletion rows first: the new item and the copies built after them carry
    // newer stamps than the rows they replace.
    Query marking;
    if (previous.*identity != next.*identity)
        marking << DbRecordStatements::markDirty(previous);
    if constexpr (std::is_same_v<Item, MeterStation>)
        marking += equipmentLeft(previous, next);
    for (const Result& result : stored)
        marking << DbRecordStatements::markDirty(result);
    Query saving = trees.rows(next);
    saving += copies(stored);
    if (!allBuilt(marking))
        return ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Failed to generate queries to mark old records as dirty"));
    if (saving.isEmpty() || !allBuilt(saving))
        return ErrorCodeString(ERR_DB_EMPTY_QUERY,
                               QStringLiteral("Failed to generate queries to link results to the new record"));
    return db.querySqlite3(marking + saving);
}

ErrorCodeString DbResultTransfer::transfer(const MeterStation& previous, const MeterStation& next)
{
    return moveFound(previous, next, &MeterStation::meterStationId,
                     &ResultStore::getMeterStationSequenceResultsByMeterStationId,
                     [&](const auto& results) { return genTransferResultsFromOldMeterStationToNewMeterStationQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const Meter& previous, const Meter& next)
{
    return moveFound(previous, next, &Meter::meterSerial, &ResultStore::getMeterSequenceResultsByMeterSerial,
                     [&](const auto& results) { return genTransferResultsFromOldMeterToNewMeterQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const Ct& previous, const Ct& next)
{
    return moveFound(previous, next, &Ct::ctSerial, &ResultStore::getCtSequenceResultsByCtSerial,
                     [&](const auto& results) { return genTransferResultsFromOldCtToNewCtQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const Vt& previous, const Vt& next)
{
    return moveFound(previous, next, &Vt::vtSerial, &ResultStore::getVtSequenceResultsByVtSerial,
                     [&](const auto& results) { return genTransferResultsFromOldVtToNewVtQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const EvseCharger& previous, const EvseCharger& next)
{
    return moveFound(previous, next, &EvseCharger::chargerSerial, &ResultStore::getEvseSequenceResultByChargerSerial,
                     [&](const auto& results) {
                         return genTransferResultsFromOldChargerToNewChargerQuery(results, previous, next);
                     });
}

Query DbResultTransfer::genTransferResultsFromOldMeterStationToNewMeterStationQuery(
    const QVector<MeterStationSequenceResult>& results, const MeterStation& next)
{
    const ResultCopier copier = copierNow();
    return copiesOf(results, [&](const MeterStationSequenceResult& result) {
        return DbRecordTrees::rows(copier.movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldMeterToNewMeterQuery(const QVector<MeterSequenceResult>& results,
                                                                       const Meter& next)
{
    const ResultCopier copier = copierNow();
    return copiesOf(results, [&](const MeterSequenceResult& result) {
        return DbRecordTrees::rows(copier.movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldCtToNewCtQuery(const QVector<CtSequenceResult>& results,
                                                                 const Ct& next)
{
    const ResultCopier copier = copierNow();
    return copiesOf(results, [&](const CtSequenceResult& result) {
        return DbRecordTrees::rows(copier.movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldVtToNewVtQuery(const QVector<VtSequenceResult>& results,
                                                                 const Vt& next)
{
    const ResultCopier copier = copierNow();
    return copiesOf(results, [&](const VtSequenceResult& result) {
        return DbRecordTrees::rows(copier.movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldChargerToNewChargerQuery(const QVector<EvseSequenceResult>& results,
                                                                           const EvseCharger& previous,
                                                                           const EvseCharger& next)
{
    const ResultCopier copier = copierNow();
    return copiesOf(results, [&](const EvseSequenceResult& result) {
        return DbRecordTrees::rows(copier.movedTo(result, previous, next));
    });
}
