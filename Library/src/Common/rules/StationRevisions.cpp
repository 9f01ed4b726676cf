/*
 * Applies the equipment revision rule to a station and its parts, looking up each part's stored
 * row by serial number or site name. applyMajorChange has to come after the two update methods,
 * because the rule clears reasons and resets revision numbers to the stored ones.
 */
#include "StationRevisions.h"

#include "Common/database/stations/StationStore.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
bool uses(const Service& service, int channel)
{
    return service.chan(channel).rms() != 0;
}
}

void StationRevisions::updateRecordKeys(MeterStation& station) const
{
    const Service service(station.stationService);
    for (int k = 0; k < 3; ++k) {
        Ct& ct = station.ct[k];
        // Current channels follow the three voltages, so CT 0 belongs to channel 3 and CT 2 to
        // channel 5.
        if (!uses(service, k + 3)) {
            ct = Ct();
            continue;
        }
        rule.updateRecordBasedOnDbRecord(ct, db.getCt(ct.ctSerial));
    }
    for (int k = 0; k < 3; ++k) {
        Vt& vt = station.vt[k];
        // A voltage channel may be in use without a transformer; an empty serial then blanks the
        // entry before any lookup.
        if (!uses(service, k) || vt.vtSerial.isEmpty()) {
            vt = Vt();
            continue;
        }
        rule.updateRecordBasedOnDbRecord(vt, db.getVt(vt.vtSerial));
    }
    rule.updateRecordBasedOnDbRecord(station.site, db.getSite(station.site.siteName));
    rule.updateRecordBasedOnDbRecord(station.meter, db.getMeter(station.meter.meterSerial));
}

void StationRevisions::updateStationKey(MeterStation& station, const MeterStation& lastRevision) const
{
    rule.updateRecordBasedOnDbRecord(station, lastRevision);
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
        // Only the same transformer, by a non-empty serial, can have a major change. One swapped
        // in at this position keeps its own number and reason.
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
