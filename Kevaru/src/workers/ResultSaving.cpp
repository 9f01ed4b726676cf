/*
 * Prepares gathered results for the database and edits the result tree in memory, without saving
 * anything itself. A station is copied and given keys, generated names and a stamp, while the tree
 * is stamped, searched and trimmed in place. Keys come from the caller's key maker, and the
 * caller's stamp gives all records of one save the same user and time.
 */
#include "workers/ResultSaving.h"

#include "Common/structs/db/results/tree/ResultTreeStamper.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
const char phaseLetters[] = {'A', 'B', 'C'};

template<typename Record>
void stamp(Record& record, const ResultSaving::Stamp& stamp)
{
    record.insertedBy = stamp.user;
    record.insertedDateTime = stamp.when;
}

// Stops at the first match, so a list loses at most one entry per call and the index shift after
// the removal does not matter.
template<typename Results>
bool removeFirst(Results& results, qint32 index, qint32 iteration)
{
    for (int i = 0; i < results.size(); ++i) {
        if (results[i].testIndex == index && results[i].testIteration == iteration) {
            results.removeAt(i);
            return true;
        }
    }
    return false;
}
}

// Works on a copy, so the caller's station stays unkeyed if the save fails. The stamp parameter is
// called s because the name stamp would hide the helper function used below.
MeterStation ResultSaving::stationToStore(const MeterStation& station, const NewSite& site, const Stamp& s,
                                          const KeyMaker& newKey)
{
    MeterStation stored = station;
    stored.recordKey = newKey();
    stored.meterStationId = QStringLiteral("TMPSTATION-") + QString::number(stored.recordKey);
    stamp(stored, s);

    // Starting from an empty Site drops whatever site data the station carried; only the fields
    // set below are filled.
    stored.site = Site();
    stored.site.recordKey = newKey();
    stored.site.siteName = QStringLiteral("TMPSITE-") + QString::number(stored.site.recordKey);
    stored.site.siteCountry = site.country;
    stored.site.siteState = site.state;
    stored.site.siteLatitude = site.latitude;
    stored.site.siteLongitude = site.longitude;
    stamp(stored.site, s);

    stored.meter.recordKey = newKey();
    stored.meter.meterSerial = QStringLiteral("TMPMTR-") + QString::number(stored.meter.recordKey);
    stamp(stored.meter, s);

    const Service service(station.stationService);
    for (int phase = 0; phase < 3; ++phase) {
        Ct& ct = stored.ct[phase];
        // Channels 3 to 5 of the service are the phase currents. A phase without current gets no
        // CT record: its key is 0 and its serial empty. Otherwise key 42 on phase 1 gives the
        // serial TMPCTB-42.
        if (service.chan(3 + phase).rms() == 0) {
            ct.recordKey = 0;
            ct.ctSerial.clear();
        } else {
            ct.recordKey = newKey();
            ct.ctSerial = QStringLiteral("TMPCT") + QLatin1Char(phaseLetters[phase]) + QLatin1Char('-')
                          + QString::number(ct.recordKey);
            stamp(ct, s);
            if (!ct.ctRatios.isEmpty())
                ct.ctRatios[0].ctKey = ct.recordKey;
        }
        Vt& vt = stored.vt[phase];
        // A VT needs both a service voltage and a serial of its own; no name is generated for it,
        // and it keeps the key it came with.
        if (service.chan(phase).rms() != 0 && !vt.vtSerial.isEmpty()) {
            stamp(vt, s);
        } else {
            vt.recordKey = 0;
            vt.vtSerial.clear();
        }
    }
    return stored;
}

void ResultSaving::stampTree(MeterStationSequenceResult& tree, const MeterStation& station, const Stamp& s,
                             const KeyMaker& newKey)
{
    ResultTreeStamper(station, s.user, s.when, newKey).stamp(tree);
}

bool ResultSaving::removeRun(MeterStationSequenceResult& tree, qint32 index, qint32 iteration)
{
    bool found = removeFirst(tree.meterSequenceResult.results, index, iteration);
    for (int phase = 0; phase < 3; ++phase) {
        // The removal stands left of the || so that it runs even when found is already true; the
        // other order would skip the remaining lists.
        found = removeFirst(tree.ctSequenceResult[phase].results, index, iteration) || found;
        found = removeFirst(tree.vtSequenceResult[phase].results, index, iteration) || found;
    }
    return removeFirst(tree.ssResults, index, iteration) || found;
}

bool ResultSaving::isEmpty(const MeterStationSequenceResult& tree)
{
    if (!tree.meterSequenceResult.results.isEmpty() || !tree.ssResults.isEmpty())
        return false;
    for (int phase = 0; phase < 3; ++phase) {
        if (!tree.ctSequenceResult[phase].results.isEmpty() || !tree.vtSequenceResult[phase].results.isEmpty())
            return false;
    }
    return true;
}
