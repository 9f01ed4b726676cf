#include "workers/StationSelection.h"

#include "Common/database/stations/StationStore.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "workers/I_KevaruBench.h"

#include <QDebug>

ErrorCodeString StationSelection::select(const MeterStation& station)
{
    KevaruStatus& status = bench.unitStatus();
    const QString& siteNoun = bench.preferences().nomSite;
    if (status.operatingMode != KevaruStatus::ZV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot set meter ") + siteNoun
                                             + QStringLiteral(" information while test is in progress"));
    if (station == status.stationInfo)
        return ErrorCodeString();
    const bool dropsUnsaved = !status.resultsSaved && !bench.noResults();
    if (MeterFormInfo(static_cast<unsigned char>(station.meter.meterForm)).sc())
        return ErrorCodeString(ERR_BAD_DATA,
                               QStringLiteral("Invalid meter form. This unit can only test transformer rated meters"));
    const ErrorCodeString invalid = station.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    if (station.recordKey != 0) {
        const MeterStation stored = db.getMeterStation(station.meterStationId);
        if (stored.recordKey != 0 && stored != station)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("This ") + siteNoun
                                                     + QStringLiteral(" does not match the one in the database with the same key"));
        if (stored.recordKey == 0) {
            const ErrorCodeString saved = db.saveMeterStation(station);
            if (saved.errorCode != ERR_NONE)
                return saved;
        }
    }
    if (dropsUnsaved)
        qWarning().noquote() << Q_FUNC_INFO << "Unsaved results of station" << status.stationInfo.meterStationId
                             << "dropped for" << station.meterStationId;
    status.stationInfo = station;
    status.sequence = Sequence();
    status.stationSequenceResults = MeterStationSequenceResult();
    status.resultsSaved = true;
    bench.startAcquire(0, 0, false);
    return ErrorCodeString();
}

void StationSelection::refresh()
{
    KevaruStatus& status = bench.unitStatus();
    if (status.stationInfo.recordKey == 0)
        return;
    const MeterStation stored = db.getMeterStation(status.stationInfo.meterStationId);
    if (stored.recordKey != 0)
        status.stationInfo = stored;
}
