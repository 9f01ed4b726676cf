#pragma once

#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/Version.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDateTime>
#include <QVector>

// How a checked sequence becomes work for the station under test: the
// station's sequence result it opens, and the queue of single runs, one per
// setup, iteration and (for CT and VT tests) phase, in that order. A queued
// run reuses testIterations for its iteration number and phase for its phase.
class SequencePlan
{
public:
    // The unit that runs the sequence, as its results name it.
    struct Device
    {
        QString serial;
        QString model;
        Version softwareRev;
        QDateTime calDate;
    };

    SequencePlan() = delete;

    static MeterStationSequenceResult openResult(const MeterStation& station, const Sequence& sequence,
                                                 const Device& device, const QString& userName, const QDateTime& now);
    static QVector<TestSetup> buildQueue(const Sequence& sequence, const MeterStation& station);
    // A run of that test and iteration still waits in the queue: a redo of it is refused.
    static bool isQueued(const QVector<TestSetup>& queue, qint32 index, qint32 iteration);
};
