/*
 * Saves in two stages, station then result tree, because the tree is stamped with the station
 * whose keys must exist by then. Both stages share one stamp.
 */
#include "workers/ResultStorage.h"

#include "Common/database/DatabaseHandle.h"
#include "workers/ResultSaving.h"

ErrorCodeString ResultStorage::store(KevaruStatus& status, const KevaruPreferences1_0_1& prefs, const QDateTime& now)
{
    const ResultSaving::Stamp stamp{prefs.userName, now};
    const ResultSaving::KeyMaker newKey = [] { return DatabaseHandle::generateUniqueKey(); };
    if (status.stationInfo.recordKey == 0) {
        const ResultSaving::NewSite site{prefs.defaultCountry, prefs.defaultState, status.latitude, status.longitude};
        const MeterStation stored = ResultSaving::stationToStore(status.stationInfo, site, stamp, newKey);
        const ErrorCodeString saved = db.saveMeterStation(stored);
        if (saved.errorCode != ERR_NONE)
            return saved;
        // Taken over before the tree is saved: if that save fails, a retry finds a non-zero key
        // and does not store the station twice.
        status.stationInfo = stored;
    }
    // Stamping a copy keeps new keys out of the status until the save succeeds.
    MeterStationSequenceResult tree = status.stationSequenceResults;
    ResultSaving::stampTree(tree, status.stationInfo, stamp, newKey);
    const ErrorCodeString saved = db.saveMeterStationSequenceResult(tree);
    if (saved.errorCode == ERR_NONE)
        status.stationSequenceResults = tree;
    return saved;
}
