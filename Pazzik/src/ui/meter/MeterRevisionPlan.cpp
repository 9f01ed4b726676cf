#include "MeterRevisionPlan.h"

#include "Common/database/DatabaseHandle.h"

MeterRevisionPlan MeterRevisionPlan::make(const QVector<Meter>& meters, DatabaseHandle& db, const QString& user,
                                          const QDateTime& now)
{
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
        if (stored == meter)
            continue;
        Revision revision;
        revision.socket = socket;
        revision.majorChange = stored.recordKey != 0 && stored.hasMajorChangeWith(meter);
        meter.recordKey = DatabaseHandle::generateUniqueKey();
        meter.insertedBy = user;
        meter.insertedDateTime = now;
        if (!revision.majorChange)
            meter.revReason.clear();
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
