/*
 * Turns each frequency-domain result into a number of pulses and hands it to the subclass's
 * generator. New parameters and calibrations both pass through restartPulseOut(), which switches
 * the output and then adds or drops the connection that delivers results. While connected, a
 * result runs from newFdMeasurement() through pulsesFor() to _setStdOutPulseRate().
 */
#include "I_StdPulseOutEngine.h"

#include "Linux/drivers/LibraryMetaTypes.h"
#include "Linux/workers/I_MetrologyEngine.h"

#include <cmath>
#include <utility>

I_StdPulseOutEngine* I_StdPulseOutEngine::singleton = nullptr;

namespace {
enum class Sign { Both, PositiveOnly, NegativeOnly };

struct MetricRow
{
    // A pointer to member, so one expression in pulsesFor() reads the chosen quantity from any
    // power pair.
    double I_MetFdPower::*member;
    Sign sign;
};

// By metric, in the enumeration's order; MetricTime takes no member.
const MetricRow metricRows[] = {
    {&I_MetFdPower::realEnergy, Sign::Both},          {&I_MetFdPower::realEnergy, Sign::PositiveOnly},
    {&I_MetFdPower::realEnergy, Sign::NegativeOnly},  {&I_MetFdPower::reactiveEnergy, Sign::Both},
    {&I_MetFdPower::reactiveEnergy, Sign::PositiveOnly}, {&I_MetFdPower::reactiveEnergy, Sign::NegativeOnly},
    {&I_MetFdPower::apparentEnergy, Sign::Both},      {nullptr, Sign::Both},
    {&I_MetFdPower::vAcRms, Sign::Both},              {&I_MetFdPower::iAcRms, Sign::Both},
    {&I_MetFdPower::phaseDiff, Sign::Both},           {&I_MetFdPower::vDc, Sign::Both},
    {&I_MetFdPower::vDc, Sign::PositiveOnly},         {&I_MetFdPower::vDc, Sign::NegativeOnly},
    {&I_MetFdPower::iDc, Sign::Both},                 {&I_MetFdPower::iDc, Sign::PositiveOnly},
    {&I_MetFdPower::iDc, Sign::NegativeOnly},         {&I_MetFdPower::trueRealEnergy, Sign::Both},
    {&I_MetFdPower::trueRealEnergy, Sign::PositiveOnly}, {&I_MetFdPower::trueRealEnergy, Sign::NegativeOnly},
    {&I_MetFdPower::trueApparentEnergy, Sign::Both},
};
// Catches a missing or extra row, but not two rows swapped: the order has to be kept by hand.
static_assert(sizeof metricRows / sizeof metricRows[0] == StdPulseParams::MetricTrueVAh + 1, "one row per metric");
}

I_StdPulseOutEngine::I_StdPulseOutEngine() : ThreadedWorker(QStringLiteral("StdOut Engine"))
{
    singleton = this;
    LibraryMetaTypes::registerAll();
}

I_StdPulseOutEngine::~I_StdPulseOutEngine()
{
    // An engine created later has taken the pointer over and keeps it.
    if (singleton == this)
        singleton = nullptr;
}

I_StdPulseOutEngine* I_StdPulseOutEngine::getInstance()
{
    return singleton;
}

void I_StdPulseOutEngine::_initialize()
{
    _setStdOutPulseEnabled(false);
}

void I_StdPulseOutEngine::restartPulseOut()
{
    // Off first even if the output stays on, so new parameters start from a stopped output; the
    // next result sets the rate.
    _setStdOutPulseEnabled(false);
    if (isOutputOn())
        _setStdOutPulseEnabled(true);
    linkResults();
}

void I_StdPulseOutEngine::takeResultsFrom(I_MetrologyEngine* met)
{
    connect(met, &I_MetrologyEngine::newMetCal, this, &I_StdPulseOutEngine::newMetCal);
    connect(met, &I_MetrologyEngine::newAcquire, this, &I_StdPulseOutEngine::newAcquire);
    // results and fdLink are touched only in the engine's thread, hence the queued call. If the
    // output is already on by then, linkResults() connects here.
    QMetaObject::invokeMethod(this, [this, met] {
        results = met;
        linkResults();
    }, Qt::QueuedConnection);
}

// A result already queued when its link goes is still delivered, and the
// slot looks at the output as before.
void I_StdPulseOutEngine::linkResults()
{
    if (!results)
        return;
    // Testing fdLink keeps repeated restarts from connecting twice, which would deliver each
    // result twice.
    if (isOutputOn() && !fdLink)
        fdLink = connect(results, &I_MetrologyEngine::fdMeasured, this, &I_StdPulseOutEngine::newFdMeasurement);
    else if (!isOutputOn() && fdLink)
        disconnect(std::exchange(fdLink, {}));
}

ErrorCodeString I_StdPulseOutEngine::setStdOutPulse(const StdPulseParams& nParam, const eLambda& retLambda)
{
    const ErrorCodeString result = nParam.isValid();
    // Refused parameters leave the previous ones and the running output as they were.
    if (result.errorCode == ERR_NONE) {
        pulseOutParams = nParam;
        restartPulseOut();
    }
    callReturnLambda(result, retLambda);
    return result;
}

void I_StdPulseOutEngine::newMetCal(const MetCalibration& nCal)
{
    // An invalid calibration also switches a running output off.
    metCalibrated = nCal.isValid().errorCode == ERR_NONE;
    restartPulseOut();
}

void I_StdPulseOutEngine::newAcquire(const MetAcquire& nAcquire)
{
    fundamentalFrequency = nAcquire.fundamentalFrequency;
}

double I_StdPulseOutEngine::pulsesFor(const StdPulseParams& params, const MetFdResults& results,
                                      double fundamentalFrequency)
{
    // Goes before the metric: -10 at 60 Hz gives 4 * 10 / 60 = 0.67 pulses per result, at 15
    // results a second 10 pulses a second.
    if (params.pulseConstant < 0)
        return std::abs(cyclesPerFd * params.pulseConstant / fundamentalFrequency);
    // Must return before the table lookup, as this metric's row has a null member.
    if (params.metric == StdPulseParams::MetricTime)
        return cyclesPerFd * params.pulseConstant / fundamentalFrequency;
    const MetricRow& row = metricRows[params.metric];
    double value = 0;
    if (params.phase >= 0 && params.phase <= 2) {
        value = results.powerInst[params.phase].*row.member;
    } else {
        for (const MetFdPower& power : results.powerInst)
            value += power.*row.member;
    }
    // Applied after summing, so pairs of +5 and -2 count as 3 under PositiveOnly, not 5.
    if ((row.sign == Sign::PositiveOnly && value < 0) || (row.sign == Sign::NegativeOnly && value > 0))
        value = 0;
    return std::abs(value) / params.pulseConstant;
}

void I_StdPulseOutEngine::newFdMeasurement(const MetFdResults& results)
{
    // Also keeps a zero pulseConstant from reaching the division in pulsesFor().
    if (!isOutputOn())
        return;
    _setStdOutPulseRate(pulsesFor(pulseOutParams, results, fundamentalFrequency), fundamentalFrequency);
}
