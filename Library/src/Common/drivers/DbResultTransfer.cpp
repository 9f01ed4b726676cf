/*
 * Replaces one item by another and carries its sequence results along. Each transfer overload
 * checks both records, reads the results stored under the previous identity, and gives move the
 * deletion rows for what is left behind plus a callback that builds the result copies. move adds
 * the deletion rows of the results, builds the rows of the new item and the copies, and sends
 * everything to the handle in one call. Nothing is written before that call, so any earlier error
 * leaves the database as it was.
 */
#include "DbResultTransfer.h"

#include "Common/drivers/DatabaseHandle.h"
#include "Common/drivers/DbRecordTrees.h"
#include "Common/drivers/DbResultWriter.h"
#include "Common/drivers/ResultCopier.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <algorithm>

namespace {
using Query = DbResultTransfer::Query;

// Only a template that could not be read leaves a statement without text.
bool allBuilt(const Query& query)
{
    // A statement that is not runnable passes whatever its text. An empty list passes too, so a
    // caller that needs at least one statement must test for that itself.
    return std::all_of(query.begin(), query.end(),
                       [](const SqlQuery& statement) { return !statement.isRunnable() || !statement.text.isEmpty(); });
}

// The results come newest first; copied oldest first, their stamps keep that order.
template<typename Result, typename Copy>
Query copiesOf(const QVector<Result>& results, Copy copy)
{
    // One result may need several statements; they stay together because each copy's list is
    // appended whole. Results read as 3, 2, 1 are copied as 1, 2, 3.
    Query query;
    for (auto it = results.crbegin(); it != results.crend(); ++it)
        query += copy(*it);
    return query;
}
}

DbResultTransfer::DbResultTransfer(DatabaseHandle& handle) : db(handle)
{
}

// Reports the first failure in list order, so with {&previous, &next} an error of the previous
// record hides one of the next. An empty list is valid, which lets an item without results be
// transferred.
ErrorCodeString DbResultTransfer::firstInvalid(const QVector<const I_DbRecord*>& records)
{
    for (const I_DbRecord* record : records) {
        const ErrorCodeString valid = record->isValid(true);
        if (valid.errorCode != 0)
            return valid;
    }
    return ErrorCodeString();
}

// `marking` arrives with the deletion rows of the item itself and is extended here, hence taken by
// value. `copies` is a callback rather than a finished list because its statements must not be
// built before the deletion rows are.
template<typename Item, typename Result, typename Copies>
ErrorCodeString DbResultTransfer::move(const Item& next, const QVector<Result>& results, Query marking,
                                       const Copies& copies)
{
    // Holds pointers into `results`, which stays unchanged while they are in use.
    QVector<const I_DbRecord*> records;
    for (const Result& result : results)
        records << &result;
    const ErrorCodeString invalid = firstInvalid(records);
    if (invalid.errorCode != 0)
        return invalid;
    // The old results are marked even when the item keeps its identity: each one gets a copy
    // below, and without its deletion row the result would count twice.
    for (const Result& result : results)
        marking << DatabaseHandle::genMarkRecordAsDirtyQuery(result);
    // Built after the deletion rows, so every copy and the new item carry
    // newer stamps than the rows they replace.
    Query saving = DbRecordTrees(db).rows(next);
    saving += copies();
    // Both lists are checked before anything runs. An empty `marking` is normal, as when the
    // identity is kept and there are no results.
    if (!allBuilt(marking))
        return ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Failed to generate queries to mark old records as dirty"));
    // Unlike `marking`, this list may not be empty, since it has to hold at least the rows of the
    // new item.
    if (saving.isEmpty() || !allBuilt(saving))
        return ErrorCodeString(ERR_DB_EMPTY_QUERY,
                               QStringLiteral("Failed to generate queries to link results to the new record"));
    // Deletion rows come first, in the same order as their stamps, and both lists go in one call
    // so that the old results cannot vanish without their copies.
    return db.querySqlite3(marking + saving);
}

namespace {
// The previous item's own deletion row, unless the new revision keeps its identity.
Query previousLeft(const I_DbRecord& previous, const QString& previousIdentity, const QString& nextIdentity)
{
    // With the same identity the new row is simply the next revision, and a deletion row is not
    // needed. Going from serial A1 to A2, nothing newer would be stored under A1, so A1 needs one
    // to stop being current.
    if (previousIdentity == nextIdentity)
        return Query();
    return {DatabaseHandle::genMarkRecordAsDirtyQuery(previous)};
}
}

// Deletion rows for the meter and transformers of the previous station that the next one no longer
// holds. Transformers are compared by serial across all three slots, so one that merely changes
// phase stays: with stored CTs 10, 11, 12 before and 12, 10, 13 after, only 11 is marked.
Query DbResultTransfer::equipmentLeft(const MeterStation& previous, const MeterStation& next)
{
    // The transformers a station stores: slot A always, B and C with a serial.
    const auto carries = [](const auto& transformers, const QString& serial, auto serialOf) {
        for (int slot = PHASE_A; slot <= PHASE_C; ++slot) {
            const QString held = serialOf(transformers[slot]);
            // An empty serial can match slot A only; an empty B or C is an unused slot and must
            // not count as holding a transformer.
            if ((slot == PHASE_A || !held.isEmpty()) && held == serial)
                return true;
        }
        return false;
    };
    const auto ctSerial = [](const Ct& ct) { return ct.ctSerial; };
    const auto vtSerial = [](const Vt& vt) { return vt.vtSerial; };
    Query marking;
    // Key 0 means the record has no stored row, so there is nothing to mark.
    const auto left = [&](const I_DbRecord& record, bool kept) {
        if (record.recordKey != 0 && !kept)
            marking << DatabaseHandle::genMarkRecordAsDirtyQuery(record);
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

ErrorCodeString DbResultTransfer::transfer(const MeterStation& previous, const MeterStation& next)
{
    // Checked before the read, because the results are looked up by the previous station's id.
    const ErrorCodeString invalid = firstInvalid({&previous, &next});
    if (invalid.errorCode != 0)
        return invalid;
    const QVector<MeterStationSequenceResult> results =
        db.getMeterStationSequenceResultsByMeterStationId(previous.meterStationId);
    // The deletion rows in the third argument are built before move starts, and the callback runs
    // inside it. The callback may therefore capture `results` and `next` by reference: both
    // outlive the call.
    return move(next, results,
                previousLeft(previous, previous.meterStationId, next.meterStationId) + equipmentLeft(previous, next),
                [&] { return genTransferResultsFromOldMeterStationToNewMeterStationQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const Meter& previous, const Meter& next)
{
    const ErrorCodeString invalid = firstInvalid({&previous, &next});
    if (invalid.errorCode != 0)
        return invalid;
    // Results are found by serial, not by recordKey, so the previous serial has to be used here
    // even when the next one differs.
    const QVector<MeterSequenceResult> results = db.getMeterSequenceResultsByMeterSerial(previous.meterSerial);
    return move(next, results, previousLeft(previous, previous.meterSerial, next.meterSerial),
                [&] { return genTransferResultsFromOldMeterToNewMeterQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const Ct& previous, const Ct& next)
{
    const ErrorCodeString invalid = firstInvalid({&previous, &next});
    if (invalid.errorCode != 0)
        return invalid;
    // The previous CT's serial selects the results; the copies are bound to `next` only when move
    // asks for them.
    const QVector<CtSequenceResult> results = db.getCtSequenceResultsByCtSerial(previous.ctSerial);
    return move(next, results, previousLeft(previous, previous.ctSerial, next.ctSerial),
                [&] { return genTransferResultsFromOldCtToNewCtQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const Vt& previous, const Vt& next)
{
    const ErrorCodeString invalid = firstInvalid({&previous, &next});
    if (invalid.errorCode != 0)
        return invalid;
    const QVector<VtSequenceResult> results = db.getVtSequenceResultsByVtSerial(previous.vtSerial);
    return move(next, results, previousLeft(previous, previous.vtSerial, next.vtSerial),
                [&] { return genTransferResultsFromOldVtToNewVtQuery(results, next); });
}

ErrorCodeString DbResultTransfer::transfer(const EvseCharger& previous, const EvseCharger& next)
{
    const ErrorCodeString invalid = firstInvalid({&previous, &next});
    if (invalid.errorCode != 0)
        return invalid;
    const QVector<EvseSequenceResult> results = db.getEvseSequenceResultByChargerSerial(previous.chargerSerial);
    // The charger copies need the previous charger as well as the next one, so this callback
    // passes both on.
    return move(next, results, previousLeft(previous, previous.chargerSerial, next.chargerSerial),
                [&] { return genTransferResultsFromOldChargerToNewChargerQuery(results, previous, next); });
}

Query DbResultTransfer::genTransferResultsFromOldMeterStationToNewMeterStationQuery(
    const QVector<MeterStationSequenceResult>& results, const MeterStation& next)
{
    // movedTo yields the result as it belongs to `next`, and the insert is generated from that;
    // the results passed in stay as read, which move relies on for their deletion rows.
    return copiesOf(results, [&](const MeterStationSequenceResult& result) {
        return DbResultWriter::genInsertMeterStationSequenceResultQuery(ResultCopier::movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldMeterToNewMeterQuery(const QVector<MeterSequenceResult>& results,
                                                                       const Meter& next)
{
    return copiesOf(results, [&](const MeterSequenceResult& result) {
        return DbResultWriter::genInsertMeterSequenceResultQuery(ResultCopier::movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldCtToNewCtQuery(const QVector<CtSequenceResult>& results,
                                                                 const Ct& next)
{
    return copiesOf(results, [&](const CtSequenceResult& result) {
        return DbResultWriter::genInsertCtSequenceResultQuery(ResultCopier::movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldVtToNewVtQuery(const QVector<VtSequenceResult>& results,
                                                                 const Vt& next)
{
    return copiesOf(results, [&](const VtSequenceResult& result) {
        return DbResultWriter::genInsertVtSequenceResultQuery(ResultCopier::movedTo(result, next));
    });
}

Query DbResultTransfer::genTransferResultsFromOldChargerToNewChargerQuery(const QVector<EvseSequenceResult>& results,
                                                                           const EvseCharger& previous,
                                                                           const EvseCharger& next)
{
    // No results give an empty list, and move then stores just the new charger's rows and any
    // deletion row.
    return copiesOf(results, [&](const EvseSequenceResult& result) {
        return DbResultWriter::genInsertEvseSequenceResultQuery(ResultCopier::movedTo(result, previous, next));
    });
}
