#include "sim/SimConsole.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "workers/MetrologyEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

SimConsole::SimConsole(std::shared_ptr<SimPlatformFactory> platform, M4Simulator* simulator)
    : devices(platform), comparator(devices, simulator), faults(devices, serialDevices)
{
    SimCommandRunner& runner = platform->simRunner();
    // Commands are recorded, never run on the host; the list is kept for
    // tools outside the program.
    const QString callFile = RootPath::resolve(QStringLiteral("/sim/commands.jsonl"));
    QDir().mkpath(QFileInfo(callFile).absolutePath());
    runner.setCallFile(callFile);
    runner.script(QStringLiteral("uname"), {QStringLiteral("-r")}, CommandResult{0, QByteArrayLiteral("sim\n")});
}

ErrorCodeString SimConsole::start(const QStringList& arguments)
{
    const QString scenario = SimComparatorBench::scenarioArgument(arguments);
    if (!scenario.isEmpty()) {
        const ErrorCodeString loaded = comparator.loadScenario(scenario);
        if (loaded.errorCode != ERR_NONE)
            return loaded;
    }
    seedCalibration(comparator.scenario().model);
    comparator.start();
    if (!serialDevices.start())
        return ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED,
                               QStringLiteral("The simulated serial lines could not be made"));
    faults.apply(comparator.scenario().faults);
    return ErrorCodeString();
}

ErrorCodeString SimConsole::setScenario(const SimBenchScenario& scenario)
{
    const SimFaultPlan before = comparator.scenario().faults;
    const ErrorCodeString set = comparator.setScenario(scenario);
    if (set.errorCode == ERR_NONE && scenario.faults != before)
        faults.apply(scenario.faults);
    return set;
}

void SimConsole::seedCalibration(const QString& model) const
{
    const QString path = RootPath::resolve(MetrologyEngine::calibrationFile);
    if (QFile::exists(path))
        return;
    // A unit fresh from its calibration: no due notice on the first runs.
    MetCalibration calibration = SimComparatorBench::calibration(model);
    calibration.calDate = QDateTime::currentDateTimeUtc();
    QDir().mkpath(QFileInfo(path).absolutePath());
    MetCalibrationFile::save(path, calibration);
}
