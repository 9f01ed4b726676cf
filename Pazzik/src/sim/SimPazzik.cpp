#include "sim/SimPazzik.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/ProgramOptions.h"
#include "Sim/SimCommandRunner.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikSeed.h"
#include "workers/PazzikCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString SimPazzik::commandsFile = QStringLiteral("/sim/commands.jsonl");

namespace {
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

std::unique_ptr<SimPazzik> SimPazzik::create(std::shared_ptr<SimPlatformFactory> platform, const ProgramOptions& options,
                                             ErrorCodeString* error)
{
    SimPazzikScenario scenario;
    if (!options.scenario.isEmpty()) {
        *error = SimPazzikScenario::fromFile(options.scenario, scenario);
        if (error->errorCode != ERR_NONE)
            return nullptr;
    }
    if (options.seed) {
        *error = SimPazzikSeed::seed(scenario);
        if (error->errorCode != ERR_NONE) {
            error->errorString.prepend(QStringLiteral("Seeding the scratch root: "));
            return nullptr;
        }
    }
    auto unit = std::make_unique<SimPazzik>(std::move(platform));
    unit->bench().setScenario(scenario);
    return unit;
}

std::shared_ptr<I_MetrologyAdcControl> SimPazzik::converters(I_SimulatedUnit* unit)
{
    auto* simulated = dynamic_cast<SimPazzik*>(unit);
    return simulated ? simulated->bench().converters() : nullptr;
}

SimPazzik::SimPazzik(std::shared_ptr<SimPlatformFactory> factory)
    : platform(std::move(factory)), benchPart(std::make_unique<SimPazzikBench>(platform, SimPazzikScenario()))
{
    const QString calls = RootPath::resolve(commandsFile);
    QDir().mkpath(QFileInfo(calls).absolutePath());
    platform->simRunner().setCallFile(calls);
    scriptSystemCommands();
}

SimPazzik::~SimPazzik() = default;

// The two tools of the device-tree check act on the files under the root as
// the unit's own do: "diff" tells whether two files differ, "ubiupdatevol"
// writes the volume.
void SimPazzik::scriptSystemCommands()
{
    platform->simRunner().script(QStringLiteral("diff"), [](const QStringList& arguments) {
        CommandResult result;
        if (arguments.size() != 2 || !QFileInfo::exists(arguments.at(0)) || !QFileInfo::exists(arguments.at(1))) {
            result.exitStatus = 2;
            return result;
        }
        const bool differ = contentOf(arguments.at(0)) != contentOf(arguments.at(1));
        result.exitStatus = differ ? 1 : 0;
        if (differ)
            result.output = "Binary files differ\n";
        return result;
    });
    platform->simRunner().script(QStringLiteral("ubiupdatevol"), [](const QStringList& arguments) {
        CommandResult result;
        QFile volume(arguments.value(0));
        const QByteArray tree = contentOf(arguments.value(1));
        result.exitStatus = !tree.isEmpty() && volume.open(QIODevice::WriteOnly) && volume.write(tree) == tree.size() ? 0 : 1;
        return result;
    });
}

ErrorCodeString SimPazzik::start()
{
    return benchPart->start();
}

ErrorCodeString SimPazzik::reloadScenario(const QString& path, bool* changed)
{
    return benchPart->reloadScenario(path, changed);
}

void SimPazzik::attachCore(ThreadedWorker* worker)
{
    auto* core = qobject_cast<PazzikCore*>(worker);
    if (!core)
        return;
    QVector<SerialMcDeviceInfo> modules;
    for (int socket = 0; socket < benchPart->scenario().sockets.size(); ++socket) {
        SerialMcDeviceInfo module{quint8(socket)};
        module.runningAppSwName = QStringLiteral("VRM-MB");
        module.runningAppVersion = Version(5, 3, 1, 'r');
        modules << module;
    }
    // The generator engine's calibration, until the engine reports its own.
    WfgCalibration_1_0_0 generator;
    generator.board = benchPart->scenario().model;
    generator.model = SimPazzikSeed::calibrationModel;
    generator.serial = SimPazzikSeed::unitSerial;
    generator.calibrated = true;
    // Queued: they reach the core on its own thread during its start-up.
    QMetaObject::invokeMethod(core, [core, modules, generator] {
        core->newWfgEngineCal(generator);
        core->newBusDiscovery(modules, SerialMcDeviceInfo(175), PazzikFixedConfig());
    }, Qt::QueuedConnection);
}

double SimPazzik::lineFrequency() const
{
    return benchPart->lineFrequency();
}
