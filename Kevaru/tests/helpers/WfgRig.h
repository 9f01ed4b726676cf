#pragma once

#include "helpers/SimUnitFixture.h"
#include "helpers/TestedEngine.h"

#include "drivers/CtBoardFpga.h"
#include "workers/WfgEngine.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

// The field tester's generator engine with its FIFO tick under the test's
// control: tick() runs one tick in the engine's thread and returns when it is
// done. What the engine reports is kept in the order it came.
class TestedWfgEngine : public WfgEngine
{
public:
    explicit TestedWfgEngine(std::shared_ptr<I_Clock> clock) : WfgEngine(std::move(clock))
    {
        fifoInterval = 24 * 3600 * 1000;
        connect(this, &I_WfgEngine::wfgError, this, [this](const ErrorCodeString& e) { errors.push_back(e); },
                Qt::DirectConnection);
        connect(this, &I_WfgEngine::newWfgSetup, this, [this](const WfgSetup& s) { setups.push_back(s); },
                Qt::DirectConnection);
    }

    void inEngine(const std::function<void()>& f) { QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection); }
    void tick() { QMetaObject::invokeMethod(this, "processStateMachine", Qt::BlockingQueuedConnection); }
    ErrorCodeString powerOnNow(const WfgSetup& setup, bool errDetect = true, bool corrections = true)
    {
        ErrorCodeString result;
        inEngine([&] { result = powerOn(setup, errDetect, corrections, corrections, true, eLambda()); });
        return result;
    }
    ErrorCodeString powerOffNow(bool force = false)
    {
        ErrorCodeString result;
        inEngine([&] { result = powerOff(force, eLambda()); });
        return result;
    }
    State stateNow()
    {
        State s = Off;
        inEngine([&] { s = state(); });
        return s;
    }

    // Counts the metrology results that reached the engine.
    void newMetTdData(const MetTdResults& results) override
    {
        ++tdTaken;
        WfgEngine::newMetTdData(results);
    }
    void newMetFdData(const MetFdResults& results) override
    {
        ++fdTaken;
        WfgEngine::newMetFdData(results);
    }

    using I_WfgEngine::feedback;
    using I_WfgEngine::fifo;
    using I_WfgEngine::newDataZcIndex;
    using I_WfgEngine::playing;
    using I_WfgEngine::synthChanData;
    using I_WfgEngine::waiting;

    std::vector<ErrorCodeString> errors;
    std::vector<WfgSetup> setups;
    std::atomic<int> tdTaken{0};
    std::atomic<int> fdTaken{0};
};

// The simulated field tester as the core leaves it at start-up (companion
// core loaded, both board FPGAs reset and checked), with the generator engine
// started on it and, when asked, the metrology engine measuring the three
// phases and feeding the generator as the core wires them. step() moves the
// companion core and the clock on by one tick of 15 ms and runs the engines'
// ticks.
class WfgRig
{
public:
    static constexpr int tickMs = 15;

    explicit WfgRig(const SimKevaruScenario& scenario = SimKevaruScenario(), bool withMetrology = false)
        : unit(scenario)
    {
        unit.startUp();
        CtBoardFpga ct(unit.clock);
        ct.getWriteOnlyRegs().fill(0);
        ctChecked = ct.verifyAndResetFpga();
        wfg = new TestedWfgEngine(unit.clock);
        wfg->startWorker(true);
        if (!withMetrology)
            return;
        met = new TestedEngine(unit.clock);
        wfg->takeResultsFrom(met);
        met->startWorker(true);
        met->inEngine([this] {
            MetAcquire request;
            request.fundamentalFrequency = 60;
            for (int p = 0; p < 3; ++p)
                request.powerPair[p] = MetPowerPair(true, p, NA, 3 + p, NA, 1.0);
            met->setAdcEnabled(true);
            met->setAndStartAcquire(request, false, eLambda());
        });
    }

    ~WfgRig()
    {
        finish(met);
        finish(wfg);
    }

    WfgRig(const WfgRig&) = delete;
    WfgRig& operator=(const WfgRig&) = delete;

    SimKevaruCompanionCore& core() { return unit.unit->companionCore(); }
    M4Shared* shared() { return core().sharedMemory(); }
    qint64 nowMs() const { return unit.clock->nowMs(); }

    // The phases' relays onto the instrument's drive.
    void drive(std::initializer_list<quint8> phases)
    {
        CtBoardFpga ct(unit.clock);
        for (quint8 p : phases)
            ct.setRelayControlReg(p, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX);
    }
    bool amplifierBit(int chan) const { return unit.unit->ctBoard()->bit(CtBoardFpga::relayCAmpReg, quint8(chan + 1)); }

    // Called after the metrology engine's tick, before the generator's: the
    // results it delivered have been taken in.
    std::function<void()> betweenTicks;

    void step()
    {
        core().advanceMs(tickMs);
        unit.clock->advance(tickMs);
        if (met)
            met->tick();
        if (betweenTicks)
            wfg->inEngine(betweenTicks);
        wfg->tick();
    }
    void run(double seconds)
    {
        for (int n = int(seconds * 1000 / tickMs); n > 0; --n)
            step();
    }
    // Steps until the condition holds (checked after each step); false when
    // it did not within maxSteps.
    bool runUntil(const std::function<bool()>& condition, int maxSteps = 400)
    {
        for (int n = 0; n < maxSteps; ++n) {
            step();
            if (condition())
                return true;
        }
        return false;
    }
    bool settle(I_WfgEngine::State state, int maxSteps = 400)
    {
        return runUntil([this, state] { return wfg->stateNow() == state; }, maxSteps);
    }

    SimUnitFixture unit;
    ErrorCodeString ctChecked;
    TestedWfgEngine* wfg = nullptr;
    TestedEngine* met = nullptr;

private:
    template<typename Engine>
    static void finish(Engine* engine)
    {
        if (!engine)
            return;
        QPointer<QThread> thread = engine->thread();
        engine->deleteLater();
        if (thread)
            thread->wait();
    }
};

// A set-up of currents only (A RMS at degrees, lagging VA), at 60 Hz.
inline WfgSetup currents(double ia, double iaDegrees = 0, double ib = 0, double ibDegrees = 0, double ic = 0,
                         double icDegrees = 0)
{
    WfgSetup setup;
    setup.rmsIa = ia;
    setup.phaseIa = iaDegrees;
    setup.rmsIb = ib;
    setup.phaseIb = ibDegrees;
    setup.rmsIc = ic;
    setup.phaseIc = icDegrees;
    return setup;
}
