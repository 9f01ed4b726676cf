#pragma once

#include "Common/structs/db/MeterStation.h"

#include <QDateTime>
#include <QString>

class DatabaseHandle;

// How the station editor turns an edited station into a new revision:
// stored equipment is never changed in place, so every part that differs
// from its stored row gets a new key pointing to that row, and a part that
// does not keeps the stored row itself (no new row is written for it).
class StationRevisions
{
public:
    // Who saves and when: stamped on every new row.
    struct Stamp
    {
        QString user;
        QDateTime now;
    };

    StationRevisions(DatabaseHandle& db, const Stamp& stamp) : db(db), stamp(stamp) {}

    // The key rule of one part, given the stored row of the same identity
    // (record key 0 when there is none).
    template <typename Record>
    void updateRecordBasedOnDbRecord(Record& record, const Record& stored) const;

    // Decides the keys of the station's site, meter, CTs and VTs; parts the
    // service does not use become blank.
    void updateRecordKeys(MeterStation& station) const;

    // A new key for the station when it is new or differs from the revision
    // it was opened as; the new row points to that revision and carries no
    // reason of its own until a major change gives one.
    void updateStationKey(MeterStation& station, const MeterStation& lastRevision) const;

    // The reason for a major change, written into the station and into each
    // part that has one against the revision.
    static void applyMajorChange(MeterStation& station, const MeterStation& lastRevision, const QString& reason);

private:
    template <typename Record>
    void stampNew(Record& record) const;

    DatabaseHandle& db;
    Stamp stamp;
};
