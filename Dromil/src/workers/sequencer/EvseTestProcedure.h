#pragma once

#include "Common/structs/CallbackTypes.h"
#include "workers/sequencer/EvseCheck.h"

class DromilStatus;
struct EvseRunState;
class EvseRunControl;
class EvseTestResult;
class I_EvseBench;
class TestSetup;

// What the four charger test machines share: the run state, the active
// result, the port, and the two kinds of worker request. A request that
// starts something moves on when it succeeds and asks "Try again" when it
// fails; a request of the wind-down moves on whatever the answer. Either
// answer is dropped once its step is no longer the running one.
class EvseTestProcedure
{
public:
    EvseTestProcedure(I_EvseBench& bench, EvseRunControl& control) : bench(bench), control(control) {}
    virtual ~EvseTestProcedure() = default;

    // One tick of the machine.
    virtual void process() = 0;

protected:
    EvseRunState& run();
    DromilStatus& status();
    EvseTestResult& result();
    const TestSetup& setup();
    bool dcPort();
    bool firstTick();
    qint64 stepMs() const;
    void goTo(qint32 step);
    eLambda startAnswer(qint32 next);
    eLambda anyAnswer(qint32 next);
    // The first tick after a skip or cancel: jumps to the step that undoes
    // what was started; true when it jumped.
    bool windDown(qint32 target);
    double roundEnergy(double wh) const;
    void invalidStep() const;

    I_EvseBench& bench;
    EvseRunControl& control;
};
