/*
 * Builds the simulated unit around one bench and passes the unit's calls on to it. create() reads
 * the scenario before anything is built, while the constructor attaches the instrument and then
 * the power line, so a unit is fully wired before start().
 */
#include "sim/SimDromil.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/ProgramOptions.h"
#include "Sim/SimStartScenario.h"
#include "sim/SimDromilBench.h"
#include "sim/SimDromilSeed.h"

#include <QDir>
#include <QFileInfo>

const QString SimDromil::commandsFile = QStringLiteral("/sim/commands.jsonl");

std::unique_ptr<SimDromil> SimDromil::create(std::shared_ptr<SimPlatformFactory> platform,
                                             const ProgramOptions& options, ErrorCodeString* error)
{
    const std::optional<SimDromilScenario> scenario =
        simStartScenario<SimDromilScenario>(options, &SimDromilScenario::fromFile, &SimDromilSeed::seed, error);
    // Without a scenario no unit is built and the caller gets null; error was handed to the reader
    // above for the reason.
    if (!scenario)
        return nullptr;
    auto unit = std::make_unique<SimDromil>(std::move(platform));
    unit->bench().setScenario(*scenario);
    return unit;
}

SimDromil::SimDromil(std::shared_ptr<SimPlatformFactory> factory)
    : platform(std::move(factory)), benchPart(std::make_unique<SimDromilBench>())
{
    const QString calls = RootPath::resolve(commandsFile);
    // The directory is made first so that the call file has somewhere to be written.
    QDir().mkpath(QFileInfo(calls).absolutePath());
    platform->simRunner().setCallFile(calls);
    benchPart->attachInstrument(platform);
    // The charger's modem and its SECC behind eth1, driven by the bench's DC output.
    benchPart->attachPowerLine(platform);
}

// Defined here, where SimDromilBench is a complete type, as unique_ptr needs that to delete it.
SimDromil::~SimDromil() = default;

ErrorCodeString SimDromil::start()
{
    return benchPart->start();
}

ErrorCodeString SimDromil::reloadScenario(const QString& path, bool* changed)
{
    return benchPart->reloadScenario(path, changed);
}

double SimDromil::lineFrequency() const
{
    return benchPart->lineFrequency();
}
