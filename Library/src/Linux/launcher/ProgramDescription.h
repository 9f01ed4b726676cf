#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class I_SimulatedUnit;
class Iu_MainWindow;
class ProgramOptions;
class SimPlatformFactory;
class ThreadedWorker;

// What one instrument program supplies to the launcher; the rest of the
// start-up is the same for all of them.
struct ProgramDescription
{
    using SimulatedUnitFactory = std::function<std::unique_ptr<I_SimulatedUnit>(
        std::shared_ptr<SimPlatformFactory> platform, const ProgramOptions& options, ErrorCodeString* error)>;

    // The main thread's name and the first word of the version line.
    QString name;
    // How the refusal without a scratch root and the start line name the
    // simulated instrument ("field tester" gives "The simulated field tester").
    QString simulatedName;
    // The system path of the log folder.
    QString logFolder;
    QString version;
    // The version in double quotes, as the debug stream writes a string.
    bool quoteVersion = false;
    // The program's own flags that also select the simulated platform.
    QStringList extraSimulateFlags;
    // The record and callback types of queued signals.
    std::function<void()> registerMetaTypes;
    std::function<Iu_MainWindow*()> window;
    // The core, after the window; the simulated unit is null on the instrument.
    std::function<ThreadedWorker*(const ProgramOptions& options, I_SimulatedUnit* unit)> core;
    // The program's simulated instrument on the simulated platform.
    SimulatedUnitFactory simulatedUnit;

    // The factory of a simulated instrument class by its static create().
    template<typename Unit>
    static SimulatedUnitFactory simulatedBy()
    {
        return [](std::shared_ptr<SimPlatformFactory> platform, const ProgramOptions& options,
                  ErrorCodeString* error) -> std::unique_ptr<I_SimulatedUnit> {
            return Unit::create(std::move(platform), options, error);
        };
    }
};
