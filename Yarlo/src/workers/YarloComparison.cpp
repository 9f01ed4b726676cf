/*
 * Turns one frequency-domain result into comparison and burden values. The constructor checks the
 * channels, refers phases to the reference for the comparison, picks the burden channel, then
 * refers the same phases to the voltage channel for the burden.
 */
#include "workers/YarloComparison.h"

#include "Common/drivers/math/euclideanModulo.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double lowRangeBelow = 1;
constexpr double fullRangeAbove = 2;

// Every phase against that of channel `against`, in [0, 360).
void phasesAgainst(QVector<MetFdChan>& chans, int against)
{
    // Read before the loop, because the loop sets this channel's own phase to 0 and later channels
    // would then be shifted by nothing.
    const double reference = chans[against].phase;
    for (MetFdChan& chan : chans)
        chan.phase = euclideanModulo(chan.phase - reference, 360);
}
}

bool YarloComparison::hasChannels(const MetFdResults& results, const YarloModel& model)
{
    const int highest = std::max({model.refIndex(), model.errIndex(), model.tutIndex(), model.burdenCompIndex(),
                                  model.burdenCompIndex2()});
    const int lowest = std::min({model.refIndex(), model.errIndex(), model.tutIndex(), model.burdenCompIndex(),
                                 model.burdenCompIndex2()});
    return lowest >= 0 && highest < results.chanInst.size();
}

YarloComparison::YarloComparison(const MetFdResults& results, const YarloModel& model, bool lowReference)
    : lowVoltageReference(lowReference)
{
    if (!hasChannels(results, model))
        return;
    const QVector<MetFdChan>& inst = results.chanInst;
    QVector<MetFdChan> chans = inst;
    phasesAgainst(chans, model.refIndex());

    thdRef = inst[model.refIndex()].thd;
    thdError = inst[model.errIndex()].thd;
    thdTutMeas = inst[model.tutIndex()].thd;

    const bool vt = model.borxType() == YarloModel::VoltageComparator;
    const double alpha = wrapPhase180(180 - chans[model.errIndex()].phase);
    boralt = YarloBoralt(chans[model.refIndex()].rmsFund, chans[model.errIndex()].rmsFund,
                         chans[model.tutIndex()].rmsFund, alpha, chans[model.tutIndex()].phase, vt);

    // The ordinary channel decides even while the low range is in use. Readings of 2.5, 1.5, 0.8,
    // 1.5 give full, full, low, low.
    const double burdenRange = inst[model.burdenCompIndex()].rmsFund;
    if (lowVoltageReference && burdenRange > fullRangeAbove)
        lowVoltageReference = false;
    else if (!lowVoltageReference && burdenRange < lowRangeBelow)
        lowVoltageReference = true;
    const int burdenChan = lowVoltageReference ? model.burdenCompIndex2() : model.burdenCompIndex();
    const int vChan = vt ? model.tutIndex() : burdenChan;
    const int iChan = vt ? burdenChan : model.tutIndex();

    phasesAgainst(chans, vChan);
    // Negates the phase and folds it into [-180, 180): 30 gives 150, then -30; 350 gives -170,
    // 190, then 10.
    const double iPhase = std::fmod(std::fmod(180 - chans[iChan].phase, 360) + 360, 360) - 180;
    burden = YarloBurden(chans[vChan].rmsFund, chans[iChan].rmsFund, iPhase);
}
