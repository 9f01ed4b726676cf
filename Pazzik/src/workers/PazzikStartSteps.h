#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Linux/workers/ProgramCore.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"

#include <QDateTime>
#include <QVector>

#include <functional>

class PazzikFpga;

// The meter test board's own steps of the start, between those every
// program takes: the fixed configuration the FPGA names, an old
// installation taken over, the model's device tree, the model's workers and
// the installation's checks. The errors they find join the core's start
// errors. Runs on the core's thread while it starts.
class PazzikStartSteps
{
public:
    using StartStep = ProgramCore::StartStep;

    struct Hooks
    {
        std::function<bool()> generatorUnit;
        std::function<void()> buildFixedConfig;
        // A configuration an old installation left, set as a request sets one.
        std::function<void(const PazzikConfig&)> takeImportedConfig;
        // A new device tree is only read at boot.
        std::function<void()> reboot;
        std::function<void()> startWorkers;
        std::function<QDateTime()> now;
    };

    PazzikStartSteps(PazzikFpga& fpga, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                     const MetCalibration_3_0_0& metCal, QVector<ErrorCodeString>& initErrors, Hooks hooks);

    StartStep fixedConfiguration() const;
    StartStep oldInstallation(const QString& configFolder, const QString& logsFolder,
                              const QString& databaseFile) const;
    // Stops the start when the tree was written: the reboot is due.
    StartStep deviceTree() const;
    static StartStep oldLogs(const QString& folder);
    StartStep workers() const;
    // Left out on a generator unit and on one taken over from an old installation.
    StartStep installation() const;

private:
    PazzikFpga& fpga;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const MetCalibration_3_0_0& metCal;
    QVector<ErrorCodeString>& initErrors;
    Hooks hooks;
};
