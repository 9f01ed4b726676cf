#include "sim/SimPazzik.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/ProgramOptions.h"
#include "Sim/SimStartScenario.h"
#include "Sim/SimCommandRunner.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikAmplifierSensors.h"
#include "sim/SimPazzikAmplifiers.h"
#include "sim/SimPazzikBoards.h"
#include "sim/SimPazzikCompanionCore.h"
#include "sim/SimPazzikEnableLines.h"
#include "sim/SimPazzikFaults.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimMcBus.h"
#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "sim/SimOldPzProgramCommands.h"
#include "sim/SimPazzikSeed.h"
#include "sim/SimPazzikSystem.h"
#include "sim/SimVrmCommands.h"
#include "sim/SimXfrmCommands.h"
#include "workers/PazzikCore.h"
#include "workers/SerialComm.h"
#include "workers/WfgEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString SimPazzik::commandsFile = QStringLiteral("/sim/commands.jsonl");
const QString SimPazzik::stationLineFile = QStringLiteral("/sim/stationLine");
const QString SimPazzik::unitOutputFile = QStringLiteral("/sim/amplifierOutput");

namespace {
// What the amplifiers see of the unit: their enable lines (sysfs files
// under the root), the transformer board's taps and the socket modules'
// current modes as the boards were last told.
SimPazzikAmplifiers::Switches readSwitches(SimPazzikEnableLines& enableLines, const SimPazzikBoards& boards)
{
    SimPazzikAmplifiers::Switches now;
    const std::array<bool, SimPazzikEnableLines::channels> levels = enableLines.levels();
    for (size_t chan = 0; chan < now.enabled.size() && chan < levels.size(); ++chan)
        now.enabled[chan] = levels[chan];
    if (const SimXfrmCommands* xfrm = boards.xfrmModel()) {
        const AmpXfrmState taps = xfrm->ampState();
        now.seriesTap = {taps.enabled && taps.spVA == series, taps.enabled && taps.spVB == series,
                         taps.enabled && taps.spVC == series};
    }
    now.currentMode = {currentNormal, currentNormal, currentNormal};
    bool first = true;
    for (int socket = 0; socket < 4; ++socket) {
        const SimVrmCommands* module = boards.socketModel(socket);
        if (!module)
            continue;
        const currentModeFlags modes = module->currentModes();
        const std::array<quint8, 3> perPhase{modes.modeA, modes.modeB, modes.modeC};
        for (size_t p = 0; p < perPhase.size(); ++p)
            now.loopOpen[p] = now.loopOpen[p] || perPhase[p] == currentDisconnectedWithoutPath;
        if (first)
            now.currentMode = perPhase;
        first = false;
    }
    return now;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

std::unique_ptr<SimPazzik> SimPazzik::create(std::shared_ptr<SimPlatformFactory> platform, const ProgramOptions& options,
                                             ErrorCodeString* error)
{
    const std::optional<SimPazzikScenario> scenario =
        simStartScenario<SimPazzikScenario>(options, &SimPazzikScenario::fromFile, &SimPazzikSeed::seed, error);
    if (!scenario)
        return nullptr;
    auto unit = std::make_unique<SimPazzik>(std::move(platform));
    unit->bench().setScenario(*scenario);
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

SimPazzik::~SimPazzik()
{
    // The companion core reads the boards until it is told otherwise.
    benchPart->companionCore().setAmplifierSwitches({});
}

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
    const SimPazzikScenario site = benchPart->scenario();
    SimPazzikBoards::Layout layout;
    for (int socket = 0; socket < int(layout.sockets.size()); ++socket)
        layout.sockets[size_t(socket)] = socket < site.sockets.size() ? SimPazzikBoards::NewFirmware
                                                                      : SimPazzikBoards::NoSocket;
    const bool station = site.model == QLatin1String("Ludran4");
    const bool remoteUnit = station && !site.generatorUnitLine.isEmpty();
    layout.generatorUnit = station && !remoteUnit;
    // A generator unit's line is its station's: no board of its own sits on
    // it, and a station in another process may reach it.
    const bool unitOfStation = site.model == QLatin1String("Ludran3");
    if (unitOfStation) {
        layout.sockets.fill(SimPazzikBoards::NoSocket);
        layout.transformer = false;
    }
    // A Ludran1 bench is built without the transformer control board; the
    // program takes one found there for a fault.
    if (site.model == QLatin1String("Ludran1"))
        layout.transformer = false;
    busPart = std::make_unique<SimPazzikBoards>(layout);
    if (unitOfStation)
        busPart->bus().addOfferedLine(stationLineFile);
    if (remoteUnit)
        busPart->bus().addLineTo(site.generatorUnitLine);
    // Modules of the generation that works with a transformer board.
    for (int socket = 0; socket < site.sockets.size() && socket < int(layout.sockets.size()); ++socket) {
        if (layout.sockets[size_t(socket)] == SimPazzikBoards::NoSocket)
            continue;
        busPart->socketPrograms(socket)->setIdentity(PartNumber(QStringLiteral("846-0023-0000-0H01")),
                                                     SerialNumber(QStringLiteral("4%1001-01-2025").arg(socket)));
    }
    placeMeters(site);
    amplifierSensors = std::make_unique<SimPazzikAmplifierSensors>(*platform, site.model);
    amplifierSensors->setTemperature(site.amplifierDegC);
    systemPart = std::make_unique<SimPazzikSystem>(*platform, site);
    const ErrorCodeString gps = systemPart->start();
    if (gps.errorCode != ERR_NONE)
        return gps;
    if (!busPart->start())
        return ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("The simulated serial bus did not start"));
    // The generator's DMA request, the bus' transmit enable and the
    // amplifiers' enables (the bench made the FPGA's own lines).
    const std::array<qint32, 6> pins = WfgEngine::amplifierEnableLines(site.model, site.fpgaNameRevision);
    QList<qint32> lines{WfgEngine::dmaRequestGpio, SerialComm::txEnablePin};
    for (qint32 pin : pins) {
        if (pin != 0)
            lines << pin;
    }
    SimGpioLines::create(lines);
    SimPazzikFaults::applyToBus(site.faults, *busPart);
    const SimPazzikBoards* boards = busPart.get();
    SimPazzikCompanionCore& m4 = benchPart->companionCore();
    auto enableLines = std::make_shared<SimPazzikEnableLines>(pins);
    m4.setAmplifierSwitches([enableLines, boards] { return readSwitches(*enableLines, *boards); });
    if (unitOfStation)
        m4.writeUnitOutputTo(RootPath::resolve(unitOutputFile));
    if (remoteUnit && !site.generatorUnitOutput.isEmpty())
        m4.playUnitOutputFrom(site.generatorUnitOutput);
    return benchPart->start();
}

ErrorCodeString SimPazzik::reloadScenario(const QString& path, bool* changed)
{
    const ErrorCodeString result = benchPart->reloadScenario(path, changed);
    if (result.errorCode == ERR_NONE && busPart) {
        SimPazzikFaults::applyToBus(benchPart->scenario().faults, *busPart);
        placeMeters(benchPart->scenario());
        amplifierSensors->setTemperature(benchPart->scenario().amplifierDegC);
    }
    if (result.errorCode == ERR_NONE && systemPart)
        systemPart->apply(benchPart->scenario());
    return result;
}

// Each module senses what its socket holds: a meter, a bypass cover or
// nothing; a count of presses that rose presses its release button.
void SimPazzik::placeMeters(const SimPazzikScenario& site)
{
    for (int socket = 0; socket < SimPazzikScenario::maxSockets; ++socket) {
        SimVrmCommands* module = busPart->socketModel(socket);
        if (!module)
            continue;
        const SimPazzikScenario::Socket content = site.sockets.value(socket, SimPazzikScenario::Socket());
        const bool there = socket < site.sockets.size();
        module->setMeter(!there                                           ? MTR_DISCONNECTED
                         : content.hasMeter()                             ? MTR_INSERTED
                         : content.content == QLatin1String("bypass") ? MTR_BYPASS
                                                                          : MTR_DISCONNECTED);
        qint32& pressed = releasePresses[size_t(socket)];
        if (content.releasePresses > pressed)
            module->pressRelease();
        pressed = content.releasePresses;
    }
}

void SimPazzik::attachCore(ThreadedWorker* worker)
{
    auto* core = qobject_cast<PazzikCore*>(worker);
    // A generator unit has neither modules nor a checked calibration; told
    // before its start has named its model, its core would take them as a
    // bench's.
    if (!core || benchPart->scenario().model == QLatin1String("Ludran3"))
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
