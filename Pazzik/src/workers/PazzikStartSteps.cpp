/*
 * Builds the start steps as named callables; creating one does no work, and its body runs when the
 * program core reaches it. The bodies read the live configuration through references, so each sees
 * what earlier steps changed: the device tree, for instance, uses the FPGA name that the fixed
 * configuration step sets up. This object must therefore outlive the steps that capture it.
 */
#include "workers/PazzikStartSteps.h"

#include "Common/drivers/RootPath.h"
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "workers/DeviceTreeUpdate.h"
#include "workers/InstallationChecks.h"
#include "workers/OldInstallImport.h"

#include <QDebug>
#include <QDir>

#include <algorithm>

PazzikStartSteps::PazzikStartSteps(PazzikFpga& unitFpga, const PazzikConfig& liveConfig,
                                   const PazzikFixedConfig& liveFixedConfig, const MetCalibration_3_0_0& liveMetCal,
                                   QVector<ErrorCodeString>& startErrors, Hooks startHooks)
    : fpga(unitFpga),
      config(liveConfig),
      fixedConfig(liveFixedConfig),
      metCal(liveMetCal),
      initErrors(startErrors),
      hooks(std::move(startHooks))
{
}

PazzikStartSteps::StartStep PazzikStartSteps::fixedConfiguration() const
{
    // The hook has to run before the log line, which prints the values it builds.
    return ProgramCore::step(QStringLiteral("fixed configuration"), [this] {
        hooks.buildFixedConfig();
        qInfo().noquote() << "FPGA:"
                          << fixedConfig.mainBoardFpgaRev.toString() + ", " + fixedConfig.mainBoardFpgaName + ", "
                                 + fixedConfig.mainBoardFpgaNameRev;
    });
}

PazzikStartSteps::StartStep PazzikStartSteps::oldInstallation(const QString& configFolder, const QString& logsFolder,
                                                              const QString& databaseFile) const
{
    // The paths are captured by value because the step runs after this method has returned. The
    // FPGA name is passed as a callable, so it is read only if the import asks for it.
    return ProgramCore::step(QStringLiteral("old installation"), [this, configFolder, logsFolder, databaseFile] {
        OldInstallImport::takeOver(configFolder, logsFolder, databaseFile, !hooks.generatorUnit(),
                                   [this] { return fpga.getFpgaName(); }, hooks.now(), hooks.takeImportedConfig);
    });
}

PazzikStartSteps::StartStep PazzikStartSteps::deviceTree() const
{
    // Built by hand, unlike the other steps, because it has to choose between going on and
    // stopping the start.
    return {QStringLiteral("device tree"), [this] {
                const ErrorCodeString updated =
                    DeviceTreeUpdate::run(fixedConfig.mainBoardFpgaName, fixedConfig.mainBoardFpgaNameRev);
                if (updated.errorCode == ERR_CORE_REBOOT_NEEDED)
                    hooks.reboot();
                else if (updated.errorCode != ERR_NONE)
                    initErrors << updated;
                // The whole list is searched, so a due reboot recorded by an earlier step stops
                // the start as well. Other errors stay in the list and the start goes on.
                const bool rebootDue = std::any_of(initErrors.begin(), initErrors.end(), [](const ErrorCodeString& e) {
                    return e.errorCode == ERR_CORE_REBOOT_NEEDED;
                });
                if (!rebootDue)
                    return ProgramCore::NextStep;
                qInfo() << "DTB updated";
                return ProgramCore::StopStart;
            }};
}

PazzikStartSteps::StartStep PazzikStartSteps::oldLogs(const QString& folder)
{
    // Needs no unit, hence static; the folder is resolved against the root path only when the step
    // runs.
    return ProgramCore::step(QStringLiteral("old logs"), [folder] { QDir(RootPath::resolve(folder)).removeRecursively(); });
}

PazzikStartSteps::StartStep PazzikStartSteps::workers() const
{
    return ProgramCore::step(QStringLiteral("workers"), [this] {
        qInfo() << "Starting workers";
        hooks.startWorkers();
    });
}

PazzikStartSteps::StartStep PazzikStartSteps::installation() const
{
    return ProgramCore::step(QStringLiteral("installation"), [this] {
        // Tested when the step runs, so a configuration imported by the old installation step is
        // already taken into account.
        if (hooks.generatorUnit() || config.updatedFromOldPazzik)
            return;
        initErrors << InstallationChecks::run(fixedConfig.mainBoardFpgaName, config, metCal);
    });
}
