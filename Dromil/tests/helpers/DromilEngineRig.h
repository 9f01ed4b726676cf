#pragma once

#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "sim/SimDromilCalibration.h"
#include "sim/SimDromilHardware.h"
#include "structs/M4Shared.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"

#include <functional>
#include <memory>

// The charger tester's engine with its hooks opened, called on the test's
// thread; results are counted and the last of each kind kept.
class DromilRingEngine : public MetrologyEngine
{
public:
    explicit DromilRingEngine(std::shared_ptr<I_Clock> clock) : MetrologyEngine(std::move(clock))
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
            onFrame(adcData);
        return taken;
    }

    using MetrologyEngine::_initializeHardware;
    using MetrologyEngine::_setAdcEnabled;
    using MetrologyEngine::_setSamplingRate;
    using MetrologyEngine::adcEnabled;
    using MetrologyEngine::adcSamplingRate;
    using MetrologyEngine::checkForAvaiableData;
    using MetrologyEngine::gotDataCounter;
    using MetrologyEngine::readCount;
    using MetrologyEngine::tmpAmplitudeCorrections;
    using MetrologyEngine::tmpPhaseCorrections;

    // Each frame delivered, as the base gets it.
    std::function<void(const AdcData&)> onFrame;
    MetFdResults lastFd;
    MetTdResults lastTd;
    qint64 fdCount = 0;
    qint64 tdCount = 0;
};

// A simulated charger tester main board for one test: a scratch root, the
// simulated platform installed, the board's devices on it, a virtual clock,
// and a view of the shared memory as the companion core sees it.
struct DromilEngineRig
{
    DromilEngineRig() { PlatformFactory::set(platform); }
    ~DromilEngineRig()
    {
        simulator.reset();
        engine.reset();
        mapper.reset();
        PlatformFactory::set(nullptr);
    }
    DromilEngineRig(const DromilEngineRig&) = delete;
    DromilEngineRig& operator=(const DromilEngineRig&) = delete;

    // Mapped on first use.
    M4Shared& shared()
    {
        if (!mapper)
            mapper = std::make_unique<M4MemoryMapper>();
        return *reinterpret_cast<M4Shared*>(mapper->sharedMemPtr);
    }

    // The engine set up as the base's start does, with the converters on,
    // and the simulator clocked by the main board.
    void startEngineAndSimulator()
    {
        engine = std::make_unique<DromilRingEngine>(clock);
        engine->setCalibration(SimDromilCalibration::unitCalibration(), false, eLambda());
        engine->_initializeHardware();
        engine->setAdcEnabled(true);
        simulator = std::make_unique<M4Simulator>(clock);
        SimDromilHardware* board = &hardware;
        simulator->setRateSource([board] { return board->frameRate(); });
    }

    // Virtual milliseconds: the simulator steps once a tick, the engine polls
    // every 15 ms, and once more at the end.
    void run(qint64 ms)
    {
        const qint64 end = clock->nowMs() + ms;
        while (clock->nowMs() < end) {
            clock->advance(std::min<qint64>(M4Simulator::tickMs, end - clock->nowMs()));
            simulator->readSpiSim();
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
    SimDromilHardware hardware{platform, clock};
    std::unique_ptr<DromilRingEngine> engine;
    std::unique_ptr<M4Simulator> simulator;
    qint64 nextPoll = I_MetrologyEngine::pollIntervalMs;

private:
    std::unique_ptr<M4MemoryMapper> mapper;
};
