#include "Projects/Yarlo/YarloSummaryStatsCalculator.h"

#include "Projects/Yarlo/StatsField.h"

namespace {
using C = YarloSummaryStatsCalculator;
using B = YarloBoralt;
using U = YarloBurden;

const StatsField<C, StatsCalculator, B> boraltValues[] = {
    {&C::rmsRef, &B::rmsRef},
    {&C::rmsErrChan, &B::rmsErrChan},
    {&C::rmsTutMeasured, &B::rmsTutMeasured},
    {&C::rmsTutComputed, &B::rmsTutComputed},
    {&C::rcfMeasured, &B::rcfMeasured},
    {&C::acc1Measured, &B::acc1Measured},
    {&C::acc2Measured, &B::acc2Measured},
    {&C::accClassMeasured, &B::accClassMeasured},
    {&C::tcf1Measured, &B::tcf1Measured},
    {&C::tcf2Measured, &B::tcf2Measured},
    {&C::tcfMeasured, &B::tcfMeasured},
    {&C::rcfComputed, &B::rcfComputed},
    {&C::acc1Computed, &B::acc1Computed},
    {&C::acc2Computed, &B::acc2Computed},
    {&C::accClassComputed, &B::accClassComputed},
    {&C::tcf1Computed, &B::tcf1Computed},
    {&C::tcf2Computed, &B::tcf2Computed},
    {&C::tcfComputed, &B::tcfComputed},
};

const StatsField<C, StatsCalculatorPhase, B> boraltAngles[] = {
    {&C::phaseErrChan, &B::phaseErrChan},
    {&C::phaseTutMeasured, &B::phaseTutMeasured},
    {&C::phaseTutComputed, &B::phaseTutComputed},
    {&C::phaseErrMeasured, &B::phaseErrMeasured},
    {&C::phaseErrComputed, &B::phaseErrComputed},
};

const StatsField<C, StatsCalculator, U> burdenValues[] = {
    {&C::voltage, &U::voltage},
    {&C::current, &U::current},
    {&C::impedance, &U::impedance},
    {&C::impedanceReal, &U::impedanceReal},
    {&C::impedanceReactive, &U::impedanceReactive},
    {&C::realPower, &U::realPower},
    {&C::reactivePower, &U::reactivePower},
    {&C::apparentPower, &U::apparentPower},
    {&C::pf, &U::pf},
};

const StatsField<C, StatsCalculatorPhase, U> burdenAngles[] = {
    {&C::impedancePhase, &U::impedancePhase},
};

template<typename Values, typename Angles, typename Record>
void clearFrom(C& calc, const Values& values, const Angles& angles, const Record& record)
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
