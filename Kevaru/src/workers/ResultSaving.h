#pragma once

#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What a save of the gathered results does to the records before they go to
// the database: a station that was never stored gets new keys under
// generated names ("TMPSTATION-", "TMPSITE-", "TMPMTR-", "TMPCTA-" ...), and
// every record of the result tree gets a key where it has none, its
// parent's key and the one stamp of the save. Records that have a key keep
// it, so a second save stores the same tree under the same keys.
class ResultSaving
{
public:
    using KeyMaker = std::function<qint64()>;

    struct Stamp
    {
        QString user;
        QDateTime when;
    };
    struct NewSite
    {
        QString country;
        QString state;
        double latitude = 0;
        double longitude = 0;
    };

    ResultSaving() = delete;

    static MeterStation stationToStore(const MeterStation& station, const NewSite& site, const Stamp& stamp,
                                       const KeyMaker& newKey);
    static void stampTree(MeterStationSequenceResult& tree, const MeterStation& station, const Stamp& stamp,
                          const KeyMaker& newKey);
    // Removes the run's results everywhere; false when it had none.
    static bool removeRun(MeterStationSequenceResult& tree, qint32 index, qint32 iteration);
    // No result in any part of the tree.
    static bool isEmpty(const MeterStationSequenceResult& tree);
};
