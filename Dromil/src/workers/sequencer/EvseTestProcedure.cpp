/*
 * Gives the test machines their access to the shared run state and their way of moving between
 * steps. Requests go out with a callback built by startAnswer() or anyAnswer(), which later moves
 * the machine on, while windDown() diverts it once after a skip. The accessors return references
 * into the bench's status, so a write through result() changes the active result itself.
 */
#include "workers/sequencer/EvseTestProcedure.h"

#include "workers/DromilCore.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/I_EvseBench.h"

#include <QDebug>

EvseRunState& EvseTestProcedure::run()
{
    return control.run();
}

DromilStatus& EvseTestProcedure::status()
{
    return bench.status();
}

EvseTestResult& EvseTestProcedure::result()
{
    return bench.status().activeTestResult;
}

const TestSetup& EvseTestProcedure::setup()
{
    return bench.status().activeTestSetup;
}

bool EvseTestProcedure::dcPort()
{
    return PortType::isDcTest(bench.status().portInfo.portType);
}

bool EvseTestProcedure::firstTick()
{
    return run().stateCounter == 0;
}

qint64 EvseTestProcedure::stepMs() const
{
    return control.stepElapsedMs();
}

void EvseTestProcedure::goTo(qint32 step)
{
    control.updateSubState(step);
}

eLambda EvseTestProcedure::startAnswer(qint32 next)
{
    // The guard is taken when the request is made, so it belongs to the step that sent it.
    const std::function<bool()> current = control.stepGuard();
    return [this, current, next](const ErrorCodeString& answer) {
        // After a skip or cancel the wind-down decides where the test goes.
        if (!current() || run().skipTestFlg)
            return;
        if (answer.errorCode == ERR_NONE)
            goTo(next);
        else
            control.promptUser(answer);
    };
}

eLambda EvseTestProcedure::anyAnswer(qint32 next)
{
    const std::function<bool()> current = control.stepGuard();
    return [this, current, next](const ErrorCodeString&) {
        if (current())
            goTo(next);
    };
}

bool EvseTestProcedure::windDown(qint32 target)
{
    if (!run().skipTestFlg || run().skipTestHandled)
        return false;
    // Raised even when no jump follows, so a machine already stopping carries on through its own
    // steps on later ticks.
    run().skipTestHandled = true;
    if (target < 0 || target == run().subState)
        return false;
    goTo(target);
    return true;
}

double EvseTestProcedure::roundEnergy(double wh) const
{
    // A kWh is 1000 Wh, so three digits fewer give the same precision: 5 digits in kWh become 2 in
    // Wh.
    return DromilCore::roundOff(wh, bench.preferences().digitsForKWh - 3);
}

void EvseTestProcedure::invalidStep() const
{
    qWarning().noquote() << "SubState:" << control.run().subState << " is invalid. Should not go here!";
}
