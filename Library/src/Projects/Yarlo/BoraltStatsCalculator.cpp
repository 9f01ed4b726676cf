#include "Projects/Yarlo/BoraltStatsCalculator.h"

#include "Projects/Yarlo/StatsField.h"

namespace {
using C = BoraltStatsCalculator;
using R = YarloBoralt;
using ValueField = StatsField<C, BufferedStatsCalculator, R>;
using AngleField = StatsField<C, BufferedStatsCalculatorPhase, R>;

const ValueField valueFields[] = {
    {&C::rmsRef, &R::rmsRef},
    {&C::rmsErrChan, &R::rmsErrChan},
    {&C::rmsTutMeasured, &R::rmsTutMeasured},
    {&C::rmsTutComputed, &R::rmsTutComputed},
    {&C::rcfMeasured, &R::rcfMeasured},
    {&C::acc1Measured, &R::acc1Measured},
    {&C::acc2Measured, &R::acc2Measured},
    {&C::accClassMeasured, &R::accClassMeasured},
    {&C::tcf1Measured, &R::tcf1Measured},
    {&C::tcf2Measured, &R::tcf2Measured},
    {&C::tcfMeasured, &R::tcfMeasured},
    {&C::rcfComputed, &R::rcfComputed},
    {&C::acc1Computed, &R::acc1Computed},
    {&C::acc2Computed, &R::acc2Computed},
    {&C::accClassComputed, &R::accClassComputed},
    {&C::tcf1Computed, &R::tcf1Computed},
    {&C::tcf2Computed, &R::tcf2Computed},
    {&C::tcfComputed, &R::tcfComputed},
};

const AngleField angleFields[] = {
    {&C::phaseErrChan, &R::phaseErrChan},
    {&C::phaseTutMeasured, &R::phaseTutMeasured},
    {&C::phaseTutComputed, &R::phaseTutComputed},
    {&C::phaseErrMeasured, &R::phaseErrMeasured},
    {&C::phaseErrComputed, &R::phaseErrComputed},
};
}

BoraltStatsCalculator::BoraltStatsCalculator(qint32 bufferSize)
    : rmsRef(bufferSize), rmsErrChan(bufferSize), rmsTutMeasured(bufferSize), phaseErrChan(bufferSize, false),
      phaseTutMeasured(bufferSize, false), rmsTutComputed(bufferSize), phaseTutComputed(bufferSize, false),
      rcfMeasured(bufferSize), phaseErrMeasured(bufferSize, false), acc1Measured(bufferSize),
      acc2Measured(bufferSize), accClassMeasured(bufferSize), tcf1Measured(bufferSize), tcf2Measured(bufferSize),
      tcfMeasured(bufferSize), rcfComputed(bufferSize), phaseErrComputed(bufferSize, false),
      acc1Computed(bufferSize), acc2Computed(bufferSize), accClassComputed(bufferSize), tcf1Computed(bufferSize),
      tcf2Computed(bufferSize), tcfComputed(bufferSize), burdenComp(bufferSize), phaseBurdenComp(bufferSize, false)
{
}

void BoraltStatsCalculator::clearStats()
{
    StatsFields::clear(*this, valueFields, 1);
    StatsFields::clear(*this, angleFields, 1);
    burdenComp.clearStats(1);
    phaseBurdenComp.clearStats(1);
}

void BoraltStatsCalculator::clearStats(const YarloBoralt& instr)
{
    clearStats();
    StatsFields::expectFrom(*this, valueFields, instr);
    StatsFields::expectFrom(*this, angleFields, instr);
}

void BoraltStatsCalculator::computeStats(const YarloBoralt& nVal)
{
    isVt = nVal.isVt;
    StatsFields::add(*this, valueFields, nVal);
    StatsFields::add(*this, angleFields, nVal);
}

void BoraltStatsCalculator::resizeBuffer(qint32 nBuffSize)
{
    StatsFields::resize(*this, valueFields, nBuffSize);
    StatsFields::resize(*this, angleFields, nBuffSize);
}

YarloBoralt BoraltStatsCalculator::getAverage() const
{
    YarloBoralt average;
    average.isVt = isVt;
    StatsFields::averagesInto(average, *this, valueFields);
    StatsFields::averagesInto(average, *this, angleFields);
    return average;
}

YarloBoralt BoraltStatsCalculator::getStdev() const
{
    YarloBoralt stdev;
    stdev.isVt = isVt;
    StatsFields::stdevsInto(stdev, *this, valueFields);
    StatsFields::stdevsInto(stdev, *this, angleFields);
    return stdev;
}
