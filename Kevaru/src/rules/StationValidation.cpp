/*
 * Checks an edited station against simple field rules, the record's own check and the database,
 * and returns the first failure. validate runs the cheap checks before checkCts, checkVts and the
 * meter and ID lookups. Serials and the ID are compared with the last revision first, because the
 * database already holds those the station owns and would report them as used.
 */
#include "StationValidation.h"

#include "Common/database/stations/StationStore.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
// CT#2 and CT#3 are compared with the CTs before them, CT#1 with CT#2.
const int otherSlots[3][2] = {{1, -1}, {0, -1}, {0, 1}};
}

// A channel counts as used when its nominal rms is not zero. checkVts asks for channels 0 to 2 and
// checkCts for 3 to 5. A name the map lacks gives a default Service.
bool StationValidation::fieldServiceUses(const QString& serviceName, int channel)
{
    return Service::all3PhaseServicesMap.value(serviceName).chan(channel).rms() != 0;
}

ErrorCodeString StationValidation::fail(const QString& message) const
{
    return ErrorCodeString(ERR_BAD_DATA, message);
}

ErrorCodeString StationValidation::validate(const MeterStation& station, const MeterStation& lastRevision) const
{
    if (station.meterStationId.isEmpty())
        return fail(QStringLiteral("Meter ") + words.nomSite + QStringLiteral(" ID should not be blank"));
    if (station.site.siteName.isEmpty())
        return fail(words.nomLocID + QStringLiteral(" should not be blank"));
    if (station.stationService.isEmpty())
        return fail(words.nomSite + QStringLiteral(" Service should not be blank"));
    // A test current equal to the maximum passes.
    if (station.meter.meterTA > maxSynCurrent)
        return fail(QStringLiteral("Invalid Meter - TA cannot be greater than the max syn current \"")
                    + QString::number(maxSynCurrent) + QStringLiteral("A\""));
    if (ErrorCodeString own = station.isValid(false); own.errorCode != ERR_NONE)
        return own;
    if (ErrorCodeString cts = checkCts(station, lastRevision); cts.errorCode != ERR_NONE)
        return cts;
    if (ErrorCodeString vts = checkVts(station, lastRevision); vts.errorCode != ERR_NONE)
        return vts;
    const QString& serial = station.meter.meterSerial;
    // An unchanged serial skips the lookup, which would otherwise find this very station's meter.
    if (serial != lastRevision.meter.meterSerial && db.isMeterUsedAtAnyMeterStation(serial))
        return fail(QStringLiteral("A meter with serial ") + serial + QStringLiteral(" is already used by another Meter ")
                    + words.nomSite);
    // A new station, and a temporary one given another ID, must not take
    // the ID of a stored station: its save would become that station's
    // revision.
    const bool newId = (lastRevision.recordKey == 0 && station.recordKey == 0)
                       || station.meterStationId != lastRevision.meterStationId;
    // A key of 1 or more means that a stored station was found. A stored station that keeps its ID
    // does not get here, since the lookup would return its own record.
    if (newId && db.getMeterStation(station.meterStationId, false).recordKey >= 1)
        return fail(QStringLiteral("Meter ") + words.nomSite + QStringLiteral(" ID has been used by another meter ")
                    + words.nomSite + QStringLiteral(". ID's cannot match."));
    return ErrorCodeString();
}

ErrorCodeString StationValidation::checkCts(const MeterStation& station, const MeterStation& lastRevision) const
{
    // Collected from all slots, so a CT moved from one phase to another still counts as the
    // station's own.
    QStringList previous;
    for (const Ct& ct : lastRevision.ct)
        previous << ct.ctSerial;
    for (int k = 0; k < 3; ++k) {
        // A slot whose current channel the service does not use is not checked, whatever serial it
        // holds.
        if (!fieldServiceUses(station.stationService, k + 3))
            continue;
        const QString& serial = station.ct[k].ctSerial;
        if (!previous.contains(serial) && db.isCtUsedAtAnyMeterStation(serial))
            return fail(QStringLiteral("A Ct with the serial ") + serial
                        + QStringLiteral(" is already being used by another meter ") + words.nomSite
                        + QStringLiteral("."));
        // The -1 entries only fill the table. Serials S1, S2, S1 pass for the first two slots; the
        // third is compared with slot 0 and refused.
        for (int other : otherSlots[k]) {
            if (other >= 0 && serial == station.ct[other].ctSerial)
                return fail(QStringLiteral("Meter ") + words.nomSite + QStringLiteral(" uses duplicate Ct serial."));
        }
    }
    return ErrorCodeString();
}

ErrorCodeString StationValidation::checkVts(const MeterStation& station, const MeterStation& lastRevision) const
{
    QStringList previous;
    for (const Vt& vt : lastRevision.vt)
        previous << vt.vtSerial;
    for (int k = 0; k < 3; ++k) {
        const QString& serial = station.vt[k].vtSerial;
        // A VT may be left without a serial: blank ones are skipped, so two blanks are no
        // duplicate. checkCts has no such exception.
        if (!fieldServiceUses(station.stationService, k) || serial.isEmpty())
            continue;
        if (!previous.contains(serial) && db.isVtUsedAtAnyMeterStation(serial))
            return fail(QStringLiteral("A Vt with the serial ") + serial
                        + QStringLiteral(" is already being used by another meter ") + words.nomSite
                        + QStringLiteral("."));
        for (int other : otherSlots[k]) {
            if (other >= 0 && serial == station.vt[other].vtSerial)
                return fail(QStringLiteral("Meter ") + words.nomSite + QStringLiteral(" uses duplicate Vt serial."));
        }
    }
    return ErrorCodeString();
}
