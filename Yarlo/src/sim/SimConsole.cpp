/*
 * Puts the simulated console together and takes it from construction to running. create() loads
 * the scenario and seeds a calibration; start() then brings up the bench and the serial lines and
 * applies the scenario's faults. Later changes go through setScenario() here rather than the
 * bench's own, so that the faults follow the scenario.
 */
#include "sim/SimConsole.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Linux/workers/ProgramOptions.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The comparator keeps a reference to devices, which must therefore stay declared before it in the
// class. platform is copied, not moved, because the body still uses it.
SimConsole::SimConsole(std::shared_ptr<SimPlatformFactory> platform, M4Simulator* simulator)
    : devices(platform), comparator(devices, simulator), faults(devices, serialDevices, simulator)
{
    SimCommandRunner& runner = platform->simRunner();
    // Commands are recorded, never run on the host; the list is kept for
    // tools outside the program.
    const QString callFile = RootPath::resolve(QStringLiteral("/sim/commands.jsonl"));
    // The folder is made first, since a new root may not have it yet.
    QDir().mkpath(QFileInfo(callFile).absolutePath());
    runner.setCallFile(callFile);
    runner.script(QStringLiteral("uname"), {QStringLiteral("-r")}, CommandResult{0, QByteArrayLiteral("sim\n")});
}

std::unique_ptr<SimConsole> SimConsole::create(std::shared_ptr<SimPlatformFactory> platform,
                                               const ProgramOptions& options, ErrorCodeString* error)
{
    // error must not be null: it is written on success as well as on failure.
    auto console = std::make_unique<SimConsole>(std::move(platform), M4Simulator::getInstance());
    *error = console->prepare(options.scenario);
    if (error->errorCode != ERR_NONE) {
        error->errorString.prepend(QStringLiteral("Simulated bench: "));
        return nullptr;
    }
    return console;
}

ErrorCodeString SimConsole::prepare(const QString& scenarioPath)
{
    if (!scenarioPath.isEmpty()) {
        const ErrorCodeString loaded = comparator.loadScenario(scenarioPath);
        if (loaded.errorCode != ERR_NONE)
            return loaded;
    }
    // Comes after loading, so that a new calibration is made for the scenario's model, and a
    // scenario that fails to load leaves no calibration behind.
    seedCalibration(comparator.scenario().model);
    return ErrorCodeString();
}

ErrorCodeString SimConsole::start()
{
    comparator.start();
    if (!serialDevices.start())
        return ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED,
                               QStringLiteral("Simulated bench: the simulated serial lines could not be made"));
    // prepare() loads the scenario without applying its faults; that waits until here, when the
    // serial lines are up.
    faults.apply(comparator.scenario().faults);
    return ErrorCodeString();
}

ErrorCodeString SimConsole::setScenario(const SimBenchScenario& scenario)
{
    // Copied beforehand, because setting the scenario replaces the plan it is compared with.
    const SimFaultPlan before = comparator.scenario().faults;
    const ErrorCodeString set = comparator.setScenario(scenario);
    // An equal plan is not applied again, so a change of the burden alone leaves the running
    // faults as they are.
    if (set.errorCode == ERR_NONE && scenario.faults != before)
        faults.apply(scenario.faults);
    return set;
}

ErrorCodeString SimConsole::reloadScenario(const QString& path, bool* changed)
{
    *changed = false;
    SimBenchScenario read = comparator.scenario();
    const ErrorCodeString result = SimBenchScenario::fromFile(path, read);
    if (result.errorCode != ERR_NONE)
        return result;
    // Compares contents, not file text: new formatting, or a default value now spelled out,
    // returns success with changed left false.
    if (read.toJsonObj() == comparator.scenario().toJsonObj())
        return ErrorCodeString();
    const ErrorCodeString taken = setScenario(read);
    *changed = taken.errorCode == ERR_NONE;
    return taken;
}

double SimConsole::lineFrequency() const
{
    return SimComparatorBench::consoleLineFrequency(comparator.scenario().frequency);
}

void SimConsole::seedCalibration(const QString& model) const
{
    const QString path = RootPath::resolve(MetrologyEngine::calibrationFile);
    // An existing calibration stays as it is, so one saved in an earlier run is not overwritten.
    if (QFile::exists(path))
        return;
    // A unit fresh from its calibration: no due notice on the first runs.
    MetCalibration calibration = SimComparatorBench::calibration(model);
    calibration.calDate = QDateTime::currentDateTimeUtc();
    QDir().mkpath(QFileInfo(path).absolutePath());
    MetCalibrationFile::save(path, calibration);
}
