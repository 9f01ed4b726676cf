/*
 * Moves the charging current through six stages kept in run.subState2, one tick per process()
 * call, and sends each new setpoint to the CCM. Stages 0 to 3 go up and hold, 4 goes down and 5
 * cools; reaching the target in any of the first four jumps to 4. Stage changes made in step()
 * restart run.stateCounter, which paces the ramps and times the holds.
 */
#include "workers/sequencer/Dornel5DcRamp.h"

#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/I_EvseBench.h"

#include <algorithm>

bool Dornel5DcRamp::stageBeforeRampDown()
{
    // The very first tick takes over the CCM's setpoints, so the ramp starts from the current
    // already set.
    EvseRunState& run = control.run();
    if (run.stateCounter == 0 && run.subState2 == 0) {
        setTestVoltage = bench.ccm().setTestVoltage;
        setTestCurrent = bench.ccm().setTestCurrent;
    }
    return run.subState2 <= 3;
}

void Dornel5DcRamp::beginRampDown()
{
    // DromilSequenceRecords::fileRunning() drops a skipped run unless testIsValid is set, so a
    // skip during the ramp down still keeps the result.
    control.run().testIsValid = true;
    control.run().subState2 = 4;
}

bool Dornel5DcRamp::periodTick() const
{
    // The lower bound of 1 keeps a preference of 0 from causing a division by zero.
    const qint32 period = std::max(1, bench.preferences().rampRatePeriod);
    return control.run().stateCounter % period == 0;
}

void Dornel5DcRamp::send()
{
    bench.ccmUpdateChargeValues(setTestVoltage, setTestCurrent);
}

void Dornel5DcRamp::step(qint32 stopStep)
{
    EvseRunState& run = control.run();
    const double rate = bench.preferences().rampRateValue;
    const double actual = bench.ccm().actualTestCurrent;
    switch (run.subState2) {
    case 0:
        if (periodTick()) {
            const double limit = std::min(actual, firstPlateauA);
            // With a rate of 30 from 0 A and a test current of 250 A, the setpoints are 30, 60, 90
            // and then 100, as 120 is cut to the plateau.
            const double next = setTestCurrent + rate;
            if (next >= limit) {
                setTestCurrent = limit;
                run.stateCounter = 0;
                run.subState2 = 1;
            } else {
                setTestCurrent = next;
            }
            send();
        }
        break;
    case 1:
        if (bench.status().dornel5Status.areAllFansWorking(minRegulatorFanRpm, minHeaterFanRpm)) {
            run.stateCounter = 0;
            // A test current of 100 A or less is already reached, so the second ramp is skipped.
            run.subState2 = actual > firstPlateauA ? 2 : 3;
        } else if (run.stateCounter % fanResendTicks == 0) {
            send();
        }
        break;
    case 2:
        if (periodTick()) {
            setTestCurrent += rate;
            if (actual <= setTestCurrent) {
                setTestCurrent = actual;
                run.stateCounter = 0;
                run.subState2 = 3;
            }
            send();
        }
        break;
    case 3:
        break;
    case 4:
        if (periodTick()) {
            const double floor = std::min(actual, finalFloorA);
            const double next = setTestCurrent - rate;
            if (next <= floor) {
                setTestCurrent = floor;
                run.stateCounter = 0;
                run.subState2 = 5;
            } else {
                setTestCurrent = next;
            }
            send();
        }
        break;
    case 5: {
        const bool cooled = bench.status().temperatures.getMaxDornel5HeaterTemp()
                            < bench.status().dornel5Status.ambientTemp + coolMarginC;
        // Cooling lasts at least 75 ticks even if the heaters are cool, and at most 900 even if
        // they are not.
        if (run.stateCounter >= maxCoolingTicks || (run.stateCounter >= minCoolingTicks && cooled))
            control.updateSubState(stopStep);
        break;
    }
    default:
        break;
    }
}
