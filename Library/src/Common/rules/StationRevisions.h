#pragma once

#include "Common/rules/EquipmentRevisions.h"
#include "Common/structs/db/MeterStation.h"

class StationStore;

// How an edited station becomes a new revision: each part the service uses
// goes through the equipment revision rule against its stored row, a part
// the service does not use becomes blank, and the station itself is
// revised against the revision it was opened as.
class StationRevisions
{
public:
    using Stamp = EquipmentRevisions::Stamp;

    StationRevisions(StationStore& db, const Stamp& stamp) : db(db), rule(stamp) {}

    // Decides the keys of the station's site, meter, CTs and VTs.
    void updateRecordKeys(MeterStation& station) const;

    // A new key for the station when it is new or differs from the revision
    // it was opened as; the new row points to that revision and carries no
    // reason of its own until a major change gives one.
    void updateStationKey(MeterStation& station, const MeterStation& lastRevision) const;

    // The reason for a major change, written into the station and into each
    // part that has one against the revision.
    static void applyMajorChange(MeterStation& station, const MeterStation& lastRevision, const QString& reason);

private:
    StationStore& db;
    EquipmentRevisions rule;
};
