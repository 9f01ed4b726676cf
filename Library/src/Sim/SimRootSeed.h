#pragma once

#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QFileInfo>
#include <QString>

// What a simulated unit writes into a fresh scratch root, each file only
// where there is none yet, so that a root a run has changed stays as it is.
class SimRootSeed
{
public:
    SimRootSeed() = delete;

    // Files: the program's settings files (ProgramSettingsFiles).
    template<typename Files, typename Config>
    static ErrorCodeString configOnce(const Config& config)
    {
        if (QFileInfo::exists(RootPath::resolve(Files::configFile)))
            return ErrorCodeString();
        return Files::saveConfig(config);
    }
    // A metrology calibration at its system path, its folder made first.
    static ErrorCodeString calibrationOnce(const QString& systemPath, const MetCalibration& calibration);
};
