/*
 * Turns a bare root directory into a unit the program can start on, and builds the configuration
 * and station records used for that. seed() works in order through the settings, the metrology
 * calibration, the generator calibration and the database, and the first step that reports an
 * error ends it with that error, leaving the earlier steps' files in place. The station goes into
 * the database first, and the JSON file is made from the row read back, so that file is rewritten
 * on every run that gets that far.
 */
#include "sim/SimKevaruSeed.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Sim/SimRootSeed.h"
#include "Linux/drivers/SettingsFile.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Linux/workers/WfgCalibrationFile.h"
#include "drivers/KevaruSettingsFiles.h"
#include "sim/SimKevaruPhysics.h"
#include "workers/KevaruCore.h"
#include "workers/MetrologyEngine.h"
#include "workers/WfgEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

const QString SimKevaruSeed::stationFile = QStringLiteral("/home/root//Kevaru//simStation.json");

namespace {
// Base of a block of consecutive keys: the site takes the next one, the meter the one after, and
// the three CTs base + 3 to base + 5, so phase C's CT has 700000000006. A further record needs a
// key beyond these.
constexpr qint64 stationKey = 700000000001;
}

KevaruConfig_2_0_0 SimKevaruSeed::configuration()
{
    KevaruConfig_2_0_0 config;
    config.mainBoardSN = SerialNumber("10001-01-2025");
    config.ctBoardSN = SerialNumber("20001-01-2025");
    config.mainBoardPN = PartNumber("100-0001-0001-RA01");
    config.ctBoardPN = PartNumber("100-0002-0001-RA01");
    config.hwRev = QStringLiteral("A");
    config.SOM = QStringLiteral("iMX7D");
    return config;
}

MeterStation SimKevaruSeed::station(const SimKevaruScenario& scenario)
{
    MeterStation station;
    station.recordKey = stationKey;
    station.meterStationId = QStringLiteral("SIM-STATION");
    station.stationService = QStringLiteral("4-Wire, Wye");
    station.site.recordKey = stationKey + 1;
    station.site.siteName = QStringLiteral("SIM-SITE");
    // Where the simulated unit stands, so that a GPS search finds it.
    station.site.siteLatitude = scenario.unit.latitude;
    station.site.siteLongitude = scenario.unit.longitude;
    station.meter.recordKey = stationKey + 2;
    station.meter.meterSerial = QStringLiteral("SIM-METER");
    station.meter.meterForm = 9;
    station.meter.meterKt = scenario.meter.kt;
    station.meter.meterKh = scenario.meter.kt;
    station.meter.meterTA = 2.5;
    station.meter.meterClass = 20;
    station.meter.meterAccuracyClass = 0.5;
    for (int phase = 0; phase < 3; ++phase) {
        Ct& ct = station.ct[phase];
        ct.recordKey = stationKey + 3 + phase;
        ct.ctSerial = QStringLiteral("SIM-CT") + QLatin1Char("ABC"[phase]);
        // Ties the ratio to its CT by key; only the first ratio slot is filled, from the
        // scenario's entry for the same phase.
        ct.ctRatios[0].ctKey = ct.recordKey;
        ct.ctRatios[0].priNoml = scenario.cts[size_t(phase)].primary;
        ct.ctRatios[0].secNoml = scenario.cts[size_t(phase)].secondary;
    }
    return station;
}

ErrorCodeString SimKevaruSeed::seed(const SimKevaruScenario& scenario)
{
    const ErrorCodeString config = SimRootSeed::configOnce<KevaruSettingsFiles>(configuration());
    if (config.errorCode != ERR_NONE)
        return config;
    MetCalibration cal = SimKevaruPhysics::unitCalibration();
    cal.calDate = QDateTime::currentDateTimeUtc();
    const ErrorCodeString calibration = SimRootSeed::calibrationOnce(MetrologyEngine::calibrationFile, cal);
    if (calibration.errorCode != ERR_NONE)
        return calibration;
    // The generator's factory calibration is the one its simulated
    // amplifiers are built to.
    const QString generator = RootPath::resolve(WfgEngine::calibrationFile);
    // An existing file stays as it is, whatever serial number it carries.
    if (!QFileInfo::exists(generator)) {
        // Made for this unit's CT board.
        WfgCalibration factory = WfgCalibrationFile::read(WfgCalibrationFile::defaultResource);
        factory.serial = configuration().ctBoardSN.toString();
        const ErrorCodeString saved = WfgCalibrationFile::save(generator, factory);
        if (saved.errorCode != ERR_NONE)
            return saved;
    }
    const MeterStation site = station(scenario);
    DatabaseHandle db(RootPath::resolve(KevaruCore::databaseFile));
    ErrorCodeString result = db.updateToLatestSchema();
    if (result.errorCode != ERR_NONE)
        return result;
    MeterStation stored = db.getMeterStation(site.meterStationId);
    // A record key of 0 means that no station has this id. One that is found is kept even where
    // the scenario now differs, so a changed kt does not reach a root seeded earlier.
    if (stored.recordKey == 0) {
        result = db.saveMeterStation(site);
        if (result.errorCode != ERR_NONE)
            return result;
        stored = db.getMeterStation(site.meterStationId);
    }
    db.closeDB();
    // The file is the stored row as read back, stamps included: the core
    // refuses a station that differs from the stored one of the same key.
    return SettingsFile::save(stationFile, stored.toJsonObj());
}
