#include "MeterRevisionPlan.h"

#include "Common/database/stations/StationStore.h"
#include "Common/rules/EquipmentRevisions.h"

MeterRevisionPlan MeterRevisionPlan::make(const QVector<Meter>& meters, StationStore& db, const QString& user,
                                          const QDateTime& now)
{
    const EquipmentRevisions rule({user, now});
    MeterRevisionPlan plan;
    plan.sockets = meters;
    for (int socket = 0; socket < plan.sockets.size(); ++socket) {
        Meter& meter = plan.sockets[socket];
        if (meter.meterSerial.isEmpty()) {
            meter.recordKey = 0;
            meter.insertedBy.clear();
            meter.insertedDateTime = QDateTime();
            continue;
        }
        const Meter stored = db.getMeter(meter.recordKey, false);
        const bool majorChange = stored.recordKey != 0 && stored.hasMajorChangeWith(meter);
        if (!rule.updateRecordBasedOnDbRecord(meter, stored))
            continue;
        Revision revision;
        revision.socket = socket;
        revision.majorChange = majorChange;
        revision.meter = meter;
        plan.revisions << revision;
    }
    return plan;
}

bool MeterRevisionPlan::hasMajorChange() const
{
    for (const Revision& revision : revisions) {
        if (revision.majorChange)
            return true;
    }
    return false;
}

QVector<Meter> MeterRevisionPlan::revisionMeters() const
{
    QVector<Meter> meters;
    for (const Revision& revision : revisions)
        meters << revision.meter;
    return meters;
}

QVector<Meter> MeterRevisionPlan::storedSockets() const
{
    QVector<Meter> stored = sockets;
    for (const Revision& revision : revisions)
        stored[revision.socket] = revision.meter;
    return stored;
}
