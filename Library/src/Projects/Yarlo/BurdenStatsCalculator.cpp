#include "Projects/Yarlo/BurdenStatsCalculator.h"

#include "Projects/Yarlo/StatsField.h"

namespace {
using C = BurdenStatsCalculator;
using R = YarloBurden;

const StatsField<C, BufferedStatsCalculator, R> valueFields[] = {
    {&C::voltage, &R::voltage},
    {&C::current, &R::current},
    {&C::impedance, &R::impedance},
    {&C::impedanceReal, &R::impedanceReal},
    {&C::impedanceReactive, &R::impedanceReactive},
    {&C::realPower, &R::realPower},
    {&C::reactivePower, &R::reactivePower},
    {&C::apparentPower, &R::apparentPower},
    {&C::pf, &R::pf},
};

const StatsField<C, BufferedStatsCalculatorPhase, R> angleFields[] = {
    {&C::impedancePhase, &R::impedancePhase},
};
}

BurdenStatsCalculator::BurdenStatsCalculator(qint32 bufferSize)
    : voltage(bufferSize), current(bufferSize), impedancePhase(bufferSize, true), impedance(bufferSize),
      impedanceReal(bufferSize), impedanceReactive(bufferSize), realPower(bufferSize), reactivePower(bufferSize),
      apparentPower(bufferSize), pf(bufferSize)
{
}

void BurdenStatsCalculator::clearStats()
{
    StatsFields::clear(*this, valueFields, 1);
    StatsFields::clear(*this, angleFields, 1);
}

void BurdenStatsCalculator::clearStats(const YarloBurden& instr)
{
    clearStats();
    StatsFields::expectFrom(*this, valueFields, instr);
    StatsFields::expectFrom(*this, angleFields, instr);
}

void BurdenStatsCalculator::computeStats(const YarloBurden& nVal)
{
    StatsFields::add(*this, valueFields, nVal);
    StatsFields::add(*this, angleFields, nVal);
}

void BurdenStatsCalculator::resizeBuffer(qint32 nBuffSize)
{
    StatsFields::resize(*this, valueFields, nBuffSize);
    StatsFields::resize(*this, angleFields, nBuffSize);
}

YarloBurden BurdenStatsCalculator::getAverage() const
{
    YarloBurden average;
    StatsFields::averagesInto(average, *this, valueFields);
    StatsFields::averagesInto(average, *this, angleFields);
    return average;
}

YarloBurden BurdenStatsCalculator::getStdev() const
{
    YarloBurden stdev;
    StatsFields::stdevsInto(stdev, *this, valueFields);
    StatsFields::stdevsInto(stdev, *this, angleFields);
    return stdev;
}
