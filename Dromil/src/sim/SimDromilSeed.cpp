#include "sim/SimDromilSeed.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "drivers/DromilSettingsFiles.h"
#include "sim/SimDromilCalibration.h"
#include "workers/DromilStartNotice.h"
#include "workers/MetrologyEngine.h"

#include <QDir>
#include <QFileInfo>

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

ErrorCodeString SimDromilSeed::seed()
{
    if (!QFileInfo::exists(RootPath::resolve(DromilSettingsFiles::configFile))) {
        const ErrorCodeString saved = DromilSettingsFiles::saveConfig(configuration());
        if (saved.errorCode != ERR_NONE)
            return saved;
    }
    MetCalibration cal = SimDromilCalibration::unitCalibration();
    cal.calDate = QDateTime::currentDateTimeUtc();
    cal.model = configuration().model;
    QStringList files{MetrologyEngine::calibrationFile};
    for (PortType::PORT_TYPE type : configuration().availableChargerTypes)
        files << DromilStartNotice::calibrationFileOf(type);
    files.removeDuplicates();
    for (const QString& file : files) {
        const QString path = RootPath::resolve(file);
        if (QFileInfo::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        const ErrorCodeString saved = MetCalibrationFile::save(path, cal);
        if (saved.errorCode != ERR_NONE)
            return saved;
    }
    return ErrorCodeString();
}
