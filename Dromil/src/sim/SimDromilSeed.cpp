/*
 * Prepares the files a simulated unit starts from: its configuration, its calibrations and a
 * database holding one charger. seed runs these steps in that order and stops at the first error.
 * An existing database is left alone, so a changed scenario does not alter the charger stored
 * earlier.
 */
#include "sim/SimDromilSeed.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Sim/SimRootSeed.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "drivers/DromilSettingsFiles.h"
#include "sim/SimDromilCalibration.h"
#include "sim/SimDromilScenario.h"
#include "workers/DromilCore.h"
#include "workers/DromilStartNotice.h"
#include "workers/MetrologyEngine.h"

#include <QDir>
#include <QFileInfo>

// The charger types listed here also decide which calibration files seedCalibrations writes.
DromilConfig SimDromilSeed::configuration()
{
    DromilConfig config;
    config.mainBoardSN = SerialNumber("30001-01-2025");
    config.mainBoardPN = PartNumber("846-0540-0100-0C00");
    config.model = QStringLiteral("Fexo1");
    config.hwRev = QStringLiteral("A");
    config.SOM = QStringLiteral("iMX7D");
    config.availableChargerTypes = {PortType::CCS1_AC, PortType::CCS1_DC, PortType::TESLA_AC, PortType::CHADEMO};
    return config;
}

const QString SimDromilSeed::chargerSerial = QStringLiteral("SIM-EVSE-0001");

EvseCharger SimDromilSeed::charger(const SimDromilScenario& scenario)
{
    // canCharger overrides this choice: with dcCharger true and canCharger "tesla" the port
    // becomes TESLA_AC.
    PortType::PORT_TYPE type = scenario.dcCharger ? PortType::CCS1_DC : PortType::CCS1_AC;
    if (scenario.canCharger == QLatin1String("tesla"))
        type = PortType::TESLA_AC;
    else if (scenario.canCharger == QLatin1String("chademo"))
        type = PortType::CHADEMO;
    EvseCharger charger;
    charger.chargerSerial = chargerSerial;
    charger.chargerManufacturer = QStringLiteral("Simulated");
    charger.chargerModel = QStringLiteral("Bench charger");
    charger.chargerDescription = QStringLiteral("The charger of the simulated bench");
    // The record's rating is the charger's own (20 mA); the scenario's
    // gfRatingAmps is where its breaker actually trips, which the test finds.
    charger.ports << EvsePort(0, QStringLiteral("Port 1"), type);
    // Where the simulated unit stands, so that GPS LOCATE finds it.
    charger.site.siteName = QStringLiteral("SIM-SITE");
    charger.site.siteLatitude = scenario.latitude;
    charger.site.siteLongitude = scenario.longitude;
    return charger;
}

ErrorCodeString SimDromilSeed::seed(const SimDromilScenario& scenario)
{
    const ErrorCodeString config = SimRootSeed::configOnce<DromilSettingsFiles>(configuration());
    if (config.errorCode != ERR_NONE)
        return config;
    const ErrorCodeString calibrations = seedCalibrations();
    if (calibrations.errorCode != ERR_NONE)
        return calibrations;
    return seedDatabase(scenario);
}

ErrorCodeString SimDromilSeed::seedDatabase(const SimDromilScenario& scenario)
{
    const QString path = RootPath::resolve(DromilCore::databaseFile);
    if (QFileInfo::exists(path))
        return ErrorCodeString();
    // The directory must exist before the database file can be created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    DatabaseHandle db(DromilCore::databaseFile);
    ErrorCodeString result = db.updateToLatestSchema();
    // The charger is saved only into an updated schema. The database is closed either way, and the
    // result keeps the error of the step that failed.
    if (result.errorCode == ERR_NONE) {
        EvseCharger stored = charger(scenario);
        stored.recordKey = DatabaseHandle::generateUniqueKey();
        // The port refers to its charger by this key, so the charger's key has to be made first.
        // Index 0 exists because charger always adds one port.
        stored.ports[0].evseChargerKey = stored.recordKey;
        stored.site.recordKey = DatabaseHandle::generateUniqueKey();
        result = db.saveEvseCharger(stored);
    }
    db.closeDB();
    return result;
}

ErrorCodeString SimDromilSeed::seedCalibrations()
{
    MetCalibration cal = SimDromilCalibration::unitCalibration();
    cal.calDate = QDateTime::currentDateTimeUtc();
    cal.model = configuration().model;
    // The engine's own file comes first, then one for each available type, at most five names with
    // the four types. Types that share a file would name it twice, hence the removal of
    // duplicates.
    QStringList files{MetrologyEngine::calibrationFile};
    for (PortType::PORT_TYPE type : configuration().availableChargerTypes)
        files << DromilStartNotice::calibrationFileOf(type);
    files.removeDuplicates();
    for (const QString& file : files) {
        // All files get the same values and date. A failure ends the loop, and files written
        // before it stay.
        const ErrorCodeString saved = SimRootSeed::calibrationOnce(file, cal);
        if (saved.errorCode != ERR_NONE)
            return saved;
    }
    return ErrorCodeString();
}
