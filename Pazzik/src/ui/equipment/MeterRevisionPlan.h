#pragma once

#include "Common/structs/db/Meter.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class StationStore;

// What sending the sockets' meters stores: each meter with a serial that
// differs from the row under its key becomes a new revision by the
// library's revision rule (a new key naming the row it replaces, the
// operator and the time); a meter without serial loses its key and is not
// stored. Worked out on copies, so that nothing of it reaches the sockets'
// list before the revisions are stored: a refused question asks again next
// time.
class MeterRevisionPlan
{
public:
    struct Revision
    {
        int socket = 0;
        Meter meter;
        // The row under the old key has another serial or form.
        bool majorChange = false;
    };

    static MeterRevisionPlan make(const QVector<Meter>& meters, StationStore& db, const QString& user,
                                  const QDateTime& now);

    bool hasMajorChange() const;
    QVector<Meter> revisionMeters() const;
    // The sockets' list as it stands once the revisions are stored.
    QVector<Meter> storedSockets() const;

    QVector<Meter> sockets;
    QVector<Revision> revisions;
};
