/*
 * Decides whether a record to be saved needs a new row, and fills in its key, stamp and link to
 * the row it replaces. The comparison and replaceRow both leave the new key and stamp to stampNew,
 * which also passes the key on to a transformer's ratio rows. Nothing is written to the database
 * here; the caller saves the record.
 */
#include "EquipmentRevisions.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/MeterStation.h"

namespace {
// Ratio rows belong to their transformer by key; only their content counts.
template <typename Record>
void ownRowsOf(Record&, qint64)
{
}
// A record type with child rows needs a specialisation like this one. Without it the empty
// template above is chosen silently and the rows keep their old key.
template <>
void ownRowsOf(Ct& ct, qint64 key)
{
    for (CtRatio& row : ct.ctRatios)
        row.ctKey = key;
}
template <>
void ownRowsOf(Vt& vt, qint64 key)
{
    for (VtRatio& row : vt.vtRatios)
        row.vtKey = key;
}
}

EquipmentRevisions::EquipmentRevisions(const Stamp& stamp) : EquipmentRevisions(stamp, &DatabaseHandle::generateUniqueKey)
{
}

EquipmentRevisions::EquipmentRevisions(const Stamp& stamp, KeySource newKey) : stamp(stamp), newKey(std::move(newKey)) {}

template <typename Record>
void EquipmentRevisions::stampNew(Record& record) const
{
    record.recordKey = newKey();
    record.insertedBy = stamp.user;
    record.insertedDateTime = stamp.now;
    ownRowsOf(record, record.recordKey);
}

template <typename Record>
bool EquipmentRevisions::updateRecordBasedOnDbRecord(Record& record, const Record& stored) const
{
    if (stored.recordKey == 0) {
        stampNew(record);
        record.modificationNum = 0;
        record.previousKey = 0;
        record.revReason.clear();
        return true;
    }
    // The copy takes over the stored row's key, stamp and history, so that a difference found by
    // == is one of content.
    Record same = record;
    same.recordKey = stored.recordKey;
    same.insertedBy = stored.insertedBy;
    same.insertedDateTime = stored.insertedDateTime;
    same.modificationNum = stored.modificationNum;
    same.revReason = stored.revReason;
    same.previousKey = stored.previousKey;
    ownRowsOf(same, stored.recordKey);
    if (same == stored) {
        record = stored;
        return false;
    }
    stampNew(record);
    // The number is carried over unchanged and the reason cleared, so countMajorChange has to run
    // after this method, or its effect is lost.
    record.modificationNum = stored.modificationNum;
    record.previousKey = stored.recordKey;
    record.revReason.clear();
    return true;
}

template <typename Record>
void EquipmentRevisions::replaceRow(Record& record, qint64 replacedKey) const
{
    stampNew(record);
    record.previousKey = replacedKey;
}

// The template bodies are visible only in this source file, so a further record type needs its own
// line here to link.
template void EquipmentRevisions::replaceRow<EvseCharger>(EvseCharger&, qint64) const;
template bool EquipmentRevisions::updateRecordBasedOnDbRecord<Site>(Site&, const Site&) const;
template bool EquipmentRevisions::updateRecordBasedOnDbRecord<Meter>(Meter&, const Meter&) const;
template bool EquipmentRevisions::updateRecordBasedOnDbRecord<Ct>(Ct&, const Ct&) const;
template bool EquipmentRevisions::updateRecordBasedOnDbRecord<Vt>(Vt&, const Vt&) const;
template bool EquipmentRevisions::updateRecordBasedOnDbRecord<MeterStation>(MeterStation&, const MeterStation&) const;
