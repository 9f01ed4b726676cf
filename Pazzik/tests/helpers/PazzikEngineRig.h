#pragma once

#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/structs/M4Shared.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikCalibration.h"
#include "workers/MetrologyEngine.h"

#include <functional>
#include <memory>

// The configuration broadcast as the core sends it, with only what the
// engine reads of it set.
inline void configureEngine(MetrologyEngine& engine, bool flipCurrent, const QString& mainBoardFpgaRev)
{
    PazzikConfig config;
    config.metrologyFlipCurrent = flipCurrent;
    PazzikFixedConfig fixedConfig;
    fixedConfig.mainBoardFpgaRev = Version(mainBoardFpgaRev);
    engine.configUpdated(config, fixedConfig);
}

// The meter test board's engine with its hooks opened, called on the test's
// thread; results are counted and the last of each kind kept.
class PazzikRingEngine : public MetrologyEngine
{
public:
    PazzikRingEngine(std::shared_ptr<I_MetrologyAdcControl> adcs, std::shared_ptr<I_Clock> clock)
        : MetrologyEngine(std::move(adcs), std::move(clock))
    {
        pollInterval = 24 * 3600 * 1000;
        connect(this, &I_MetrologyEngine::fdMeasured, this,
                [this](const MetFdResults& r) {
                    lastFd = r;
                    ++fdCount;
                },
                Qt::DirectConnection);
        connect(this, &I_MetrologyEngine::tdMeasured, this,
                [this](const MetTdResults& r) {
                    lastTd = r;
                    ++tdCount;
                },
                Qt::DirectConnection);
    }

    bool _getNextAdcData(AdcData& adcData, StatusData& statusData) override
    {
        const bool taken = MetrologyEngine::_getNextAdcData(adcData, statusData);
        if (taken && onFrame)
            onFrame(adcData, statusData);
        return taken;
    }

    using MetrologyEngine::_initializeHardware;
    using MetrologyEngine::_setAdcEnabled;
    using MetrologyEngine::_setSamplingRate;
    using MetrologyEngine::adcSamplingRate;
    using MetrologyEngine::calStruct;
    using MetrologyEngine::checkForAvaiableData;
    using MetrologyEngine::gotDataCounter;
    using MetrologyEngine::readCount;
    using MetrologyEngine::tmpAmplitudeCorrections;

    // Each frame delivered, as the base gets it.
    std::function<void(const AdcData&, const StatusData&)> onFrame;
    MetFdResults lastFd;
    MetTdResults lastTd;
    qint64 fdCount = 0;
    qint64 tdCount = 0;
};

// A simulated meter test board for one test: a scratch root, the simulated
// platform installed, the bench on it with its companion core's image
// loaded, a virtual clock, and a view of the shared memory as the companion
// core sees it. The engine is made on demand.
struct PazzikEngineRig
{
    explicit PazzikEngineRig(const SimPazzikScenario& scenario = SimPazzikScenario())
        : bench(std::make_unique<SimPazzikBench>(platform, scenario))
    {
        PlatformFactory::set(platform);
        loadImage();
    }
    ~PazzikEngineRig()
    {
        engine.reset();
        bench.reset();
        mapper.reset();
        PlatformFactory::set(nullptr);
    }
    PazzikEngineRig(const PazzikEngineRig&) = delete;
    PazzikEngineRig& operator=(const PazzikEngineRig&) = delete;

    // Mapped on first use.
    M4Shared& shared()
    {
        if (!mapper)
            mapper = std::make_unique<M4MemoryMapper>();
        return *reinterpret_cast<M4Shared*>(mapper->sharedMemPtr);
    }

    // What the core does at start-up: stop, load and start the companion core.
    ErrorCodeString loadImage()
    {
        root.writeFile("/lib/firmware/m4.bin", QByteArray("\x00\x80\x00\x20\x01\x81\x7f\x00", 8));
        return M4Flasher(clock).flashM4(root.path("/lib/firmware/m4.bin"));
    }

    // Made and set up as the base's start does; `running` also takes the
    // unit's default calibration and switches the converters on.
    void makeEngine(bool running)
    {
        engine = std::make_unique<PazzikRingEngine>(bench->converters(), clock);
        if (running)
            engine->setCalibration(SimPazzikCalibration::unitCalibration(), false, eLambda());
        engine->_initializeHardware();
        if (running)
            engine->setAdcEnabled(true);
    }

    // Virtual milliseconds: the companion core steps every 2 ms, the engine
    // polls every 15 ms, and once more at the end.
    void run(qint64 ms)
    {
        const qint64 end = clock->nowMs() + ms;
        while (clock->nowMs() < end) {
            const qint64 step = std::min<qint64>(2, end - clock->nowMs());
            clock->advance(step);
            bench->companionCore().advanceMs(step);
            if (clock->nowMs() >= nextPoll) {
                engine->checkForAvaiableData();
                nextPoll += I_MetrologyEngine::pollIntervalMs;
            }
        }
        engine->checkForAvaiableData();
    }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<SimPazzikBench> bench;
    std::unique_ptr<PazzikRingEngine> engine;
    qint64 nextPoll = I_MetrologyEngine::pollIntervalMs;

private:
    std::unique_ptr<M4MemoryMapper> mapper;
};
