#include "Projects/Yarlo/BurdenStatsCalculator.h"

#include "Projects/Yarlo/StatsField.h"

namespace {

const StatsField<BurdenStatsCalculator, BufferedStatsCalculator, YarloBurden> burdenStatsCalculatorValueFields[] = {
    {&BurdenStatsCalculator::voltage, &YarloBurden::voltage},
    {&BurdenStatsCalculator::current, &YarloBurden::current},
    {&BurdenStatsCalculator::impedance, &YarloBurden::impedance},
    {&BurdenStatsCalculator::impedanceReal, &YarloBurden::impedanceReal},
    {&BurdenStatsCalculator::impedanceReactive, &YarloBurden::impedanceReactive},
    {&BurdenStatsCalculator::realPower, &YarloBurden::realPower},
    {&BurdenStatsCalculator::reactivePower, &YarloBurden::reactivePower},
    {&BurdenStatsCalculator::apparentPower, &YarloBurden::apparentPower},
    {&BurdenStatsCalculator::pf, &YarloBurden::pf},
};

const StatsField<BurdenStatsCalculator, BufferedStatsCalculatorPhase, YarloBurden> burdenStatsCalculatorAngleFields[] = {
    {&BurdenStatsCalculator::impedancePhase, &YarloBurden::impedancePhase},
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
    StatsFields::clear(*this, burdenStatsCalculatorValueFields, 1);
    StatsFields::clear(*this, burdenStatsCalculatorAngleFields, 1);
}

void BurdenStatsCalculator::clearStats(const YarloBurden& instr)
{
    clearStats();
    StatsFields::expectFrom(*this, burdenStatsCalculatorValueFields, instr);
    StatsFields::expectFrom(*this, burdenStatsCalculatorAngleFields, instr);
}

void BurdenStatsCalculator::computeStats(const YarloBurden& nVal)
{
    StatsFields::add(*this, burdenStatsCalculatorValueFields, nVal);
    StatsFields::add(*this, burdenStatsCalculatorAngleFields, nVal);
}

void BurdenStatsCalculator::resizeBuffer(qint32 nBuffSize)
{
    StatsFields::resize(*this, burdenStatsCalculatorValueFields, nBuffSize);
    StatsFields::resize(*this, burdenStatsCalculatorAngleFields, nBuffSize);
}

YarloBurden BurdenStatsCalculator::getAverage() const
{
    YarloBurden average;
    StatsFields::averagesInto(average, *this, burdenStatsCalculatorValueFields);
    StatsFields::averagesInto(average, *this, burdenStatsCalculatorAngleFields);
    return average;
}

YarloBurden BurdenStatsCalculator::getStdev() const
{
    YarloBurden stdev;
    StatsFields::stdevsInto(stdev, *this, burdenStatsCalculatorValueFields);
    StatsFields::stdevsInto(stdev, *this, burdenStatsCalculatorAngleFields);
    return stdev;
}
