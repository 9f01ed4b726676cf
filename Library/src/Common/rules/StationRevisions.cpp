#include "StationRevisions.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
// Ratio rows belong to their transformer by key; only their content counts.
void ownRows(Site&, qint64) {}
void ownRows(Meter&, qint64) {}
void ownRows(Ct& ct, qint64 key)
{
    for (CtRatio& row : ct.ctRatios)
        row.ctKey = key;
}
void ownRows(Vt& vt, qint64 key)
{
    for (VtRatio& row : vt.vtRatios)
        row.vtKey = key;
}

bool uses(const Service& service, int channel)
{
    return service.chan(channel).rms() != 0;
}
}

template <typename Record>
void StationRevisions::stampNew(Record& record) const
{
    record.recordKey = DatabaseHandle::generateUniqueKey();
    record.insertedBy = stamp.user;
    record.insertedDateTime = stamp.now;
}

template <typename Record>
void StationRevisions::updateRecordBasedOnDbRecord(Record& record, const Record& stored) const
{
    if (stored.recordKey == 0) {
        stampNew(record);
        record.modificationNum = 0;
        record.previousKey = 0;
        record.revReason.clear();
        return;
    }
    Record same = record;
    same.recordKey = stored.recordKey;
    same.insertedBy = stored.insertedBy;
    same.insertedDateTime = stored.insertedDateTime;
    same.modificationNum = stored.modificationNum;
    same.revReason = stored.revReason;
    same.previousKey = stored.previousKey;
    ownRows(same, stored.recordKey);
    if (same == stored) {
        record = stored;
        return;
    }
    stampNew(record);
    record.modificationNum = stored.modificationNum;
    record.previousKey = stored.recordKey;
    record.revReason.clear();
}

template void StationRevisions::updateRecordBasedOnDbRecord<Site>(Site&, const Site&) const;
template void StationRevisions::updateRecordBasedOnDbRecord<Meter>(Meter&, const Meter&) const;
template void StationRevisions::updateRecordBasedOnDbRecord<Ct>(Ct&, const Ct&) const;
template void StationRevisions::updateRecordBasedOnDbRecord<Vt>(Vt&, const Vt&) const;

void StationRevisions::updateRecordKeys(MeterStation& station) const
{
    const Service service(station.stationService);
    for (int k = 0; k < 3; ++k) {
        Ct& ct = station.ct[k];
        if (!uses(service, k + 3)) {
            ct = Ct();
            continue;
        }
        updateRecordBasedOnDbRecord(ct, db.getCt(ct.ctSerial));
        ownRows(ct, ct.recordKey);
    }
    for (int k = 0; k < 3; ++k) {
        Vt& vt = station.vt[k];
        if (!uses(service, k) || vt.vtSerial.isEmpty()) {
            vt = Vt();
            continue;
        }
        updateRecordBasedOnDbRecord(vt, db.getVt(vt.vtSerial));
        ownRows(vt, vt.recordKey);
    }
    updateRecordBasedOnDbRecord(station.site, db.getSite(station.site.siteName));
    updateRecordBasedOnDbRecord(station.meter, db.getMeter(station.meter.meterSerial));
}

void StationRevisions::updateStationKey(MeterStation& station, const MeterStation& lastRevision) const
{
    if (station.recordKey != 0 && station == lastRevision)
        return;
    stampNew(station);
    station.previousKey = lastRevision.recordKey;
    station.revReason.clear();
}

void StationRevisions::applyMajorChange(MeterStation& station, const MeterStation& lastRevision, const QString& reason)
{
    station.revReason = reason;
    station.modificationNum += 1;
    if (station.meter.hasMajorChangeWith(lastRevision.meter)) {
        station.meter.modificationNum += 1;
        station.meter.revReason = reason;
    }
    for (int k = 0; k < 3; ++k) {
        const Ct& old = lastRevision.ct[k];
        Ct& ct = station.ct[k];
        if (!old.ctSerial.isEmpty() && old.ctSerial == ct.ctSerial && old.hasMajorChangeWith(ct)) {
            ct.modificationNum += 1;
            ct.revReason = reason;
        }
        const Vt& oldVt = lastRevision.vt[k];
        Vt& vt = station.vt[k];
        if (!oldVt.vtSerial.isEmpty() && oldVt.vtSerial == vt.vtSerial && oldVt.hasMajorChangeWith(vt)) {
            vt.modificationNum += 1;
            vt.revReason = reason;
        }
    }
}
