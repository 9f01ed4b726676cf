#include "Projects/Yarlo/YarloSummaryStatsCalculator.h"

#include "Projects/Yarlo/StatsField.h"

namespace {
using B = YarloBoralt;
using U = YarloBurden;

const StatsField<YarloSummaryStatsCalculator, StatsCalculator, B> boraltValues[] = {
    {&YarloSummaryStatsCalculator::rmsRef, &B::rmsRef},
    {&YarloSummaryStatsCalculator::rmsErrChan, &B::rmsErrChan},
    {&YarloSummaryStatsCalculator::rmsTutMeasured, &B::rmsTutMeasured},
    {&YarloSummaryStatsCalculator::rmsTutComputed, &B::rmsTutComputed},
    {&YarloSummaryStatsCalculator::rcfMeasured, &B::rcfMeasured},
    {&YarloSummaryStatsCalculator::acc1Measured, &B::acc1Measured},
    {&YarloSummaryStatsCalculator::acc2Measured, &B::acc2Measured},
    {&YarloSummaryStatsCalculator::accClassMeasured, &B::accClassMeasured},
    {&YarloSummaryStatsCalculator::tcf1Measured, &B::tcf1Measured},
    {&YarloSummaryStatsCalculator::tcf2Measured, &B::tcf2Measured},
    {&YarloSummaryStatsCalculator::tcfMeasured, &B::tcfMeasured},
    {&YarloSummaryStatsCalculator::rcfComputed, &B::rcfComputed},
    {&YarloSummaryStatsCalculator::acc1Computed, &B::acc1Computed},
    {&YarloSummaryStatsCalculator::acc2Computed, &B::acc2Computed},
    {&YarloSummaryStatsCalculator::accClassComputed, &B::accClassComputed},
    {&YarloSummaryStatsCalculator::tcf1Computed, &B::tcf1Computed},
    {&YarloSummaryStatsCalculator::tcf2Computed, &B::tcf2Computed},
    {&YarloSummaryStatsCalculator::tcfComputed, &B::tcfComputed},
};

const StatsField<YarloSummaryStatsCalculator, StatsCalculatorPhase, B> boraltAngles[] = {
    {&YarloSummaryStatsCalculator::phaseErrChan, &B::phaseErrChan},
    {&YarloSummaryStatsCalculator::phaseTutMeasured, &B::phaseTutMeasured},
    {&YarloSummaryStatsCalculator::phaseTutComputed, &B::phaseTutComputed},
    {&YarloSummaryStatsCalculator::phaseErrMeasured, &B::phaseErrMeasured},
    {&YarloSummaryStatsCalculator::phaseErrComputed, &B::phaseErrComputed},
};

const StatsField<YarloSummaryStatsCalculator, StatsCalculator, U> burdenValues[] = {
    {&YarloSummaryStatsCalculator::voltage, &U::voltage},
    {&YarloSummaryStatsCalculator::current, &U::current},
    {&YarloSummaryStatsCalculator::impedance, &U::impedance},
    {&YarloSummaryStatsCalculator::impedanceReal, &U::impedanceReal},
    {&YarloSummaryStatsCalculator::impedanceReactive, &U::impedanceReactive},
    {&YarloSummaryStatsCalculator::realPower, &U::realPower},
    {&YarloSummaryStatsCalculator::reactivePower, &U::reactivePower},
    {&YarloSummaryStatsCalculator::apparentPower, &U::apparentPower},
    {&YarloSummaryStatsCalculator::pf, &U::pf},
};

const StatsField<YarloSummaryStatsCalculator, StatsCalculatorPhase, U> burdenAngles[] = {
    {&YarloSummaryStatsCalculator::impedancePhase, &U::impedancePhase},
};

template<typename Values, typename Angles, typename Record>
void clearFrom(YarloSummaryStatsCalculator& calc, const Values& values, const Angles& angles, const Record& record)
{
    StatsFields::clear(calc, values, 1);
    StatsFields::clear(calc, angles, 0);
    StatsFields::expectFrom(calc, values, record);
    StatsFields::expectFrom(calc, angles, record);
}
}

YarloSummaryStatsCalculator::YarloSummaryStatsCalculator()
    : phaseErrChan(false), phaseTutMeasured(false), phaseTutComputed(false), phaseErrMeasured(false),
      phaseErrComputed(false), phaseBurdenComp(false), impedancePhase(false)
{
}

void YarloSummaryStatsCalculator::clearStatistics(const YarloBoralt& nVal)
{
    clearFrom(*this, boraltValues, boraltAngles, nVal);
}

void YarloSummaryStatsCalculator::clearStatistics(const YarloBurden& nBurdenVal)
{
    clearFrom(*this, burdenValues, burdenAngles, nBurdenVal);
}

void YarloSummaryStatsCalculator::computeStatistics(const YarloBoralt& nVal)
{
    StatsFields::add(*this, boraltValues, nVal);
    StatsFields::add(*this, boraltAngles, nVal);
}

void YarloSummaryStatsCalculator::computeStatistics(const YarloBurden& nBurdenVal)
{
    StatsFields::add(*this, burdenValues, nBurdenVal);
    StatsFields::add(*this, burdenAngles, nBurdenVal);
}
