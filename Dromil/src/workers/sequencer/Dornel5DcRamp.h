#pragma once

#include <QtGlobal>

class EvseRunControl;
class I_EvseBench;

// The charging current on a DC port with a Dornel5 load box: ramped up to
// 100 A, held while the box's fans prove they run, ramped to the test
// current, held until the target, ramped down to 20 A, then held while the
// heaters cool before the load test stops charging.
class Dornel5DcRamp
{
public:
    static constexpr double firstPlateauA = 100.0;
    static constexpr double finalFloorA = 20.0;
    static constexpr float minRegulatorFanRpm = 8000;
    static constexpr float minHeaterFanRpm = 4000;
    static constexpr qint32 fanResendTicks = 15;
    static constexpr qint32 minCoolingTicks = 75;
    static constexpr qint32 maxCoolingTicks = 900;
    static constexpr double coolMarginC = 20.0;

    Dornel5DcRamp(I_EvseBench& bench, EvseRunControl& control) : bench(bench), control(control) {}

    // One tick from the load test's monitoring step; targetReached is the
    // load test's own target check; stopStep the step that stops charging.
    template<typename TargetCheck>
    void process(TargetCheck targetReached, qint32 stopStep)
    {
        if (stageBeforeRampDown() && targetReached())
            beginRampDown();
        step(stopStep);
    }

    double setVoltage() const { return setTestVoltage; }
    double setCurrent() const { return setTestCurrent; }

private:
    bool stageBeforeRampDown();
    void beginRampDown();
    void step(qint32 stopStep);
    bool periodTick() const;
    void send();

    I_EvseBench& bench;
    EvseRunControl& control;
    double setTestVoltage = 0;
    double setTestCurrent = 0;
};
