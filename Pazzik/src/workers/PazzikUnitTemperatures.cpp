/*
 * Takes one temperature reading through the status, the fans and the cut-off, in that order, and
 * tells whether the operator should hear of it. The change that take returns selects the text in
 * notice.
 */
#include "workers/PazzikUnitTemperatures.h"

#include <QCoreApplication>

PazzikUnitTemperatures::Change PazzikUnitTemperatures::take(const PazzikTemperatures& nTemps, PazzikStatus& status,
                                                            const PazzikFixedConfig& fixedConfig,
                                                            const QString& metCalModel, bool working)
{
    const QString& model = fixedConfig.mainBoardFpgaName;
    if (model == QLatin1String("Ludran1") || model == QLatin1String("Ludran2") || model == QLatin1String("Ludran3")) {
        status.temperatures = nTemps;
    } else {
        // On other models the remaining status fields keep their earlier values.
        status.temperatures.adc = nTemps.adc;
        status.temperatures.adcCt = nTemps.adcCt;
        status.temperatures.mbSom = nTemps.mbSom;
        status.temperatures.wfgCt = nTemps.adcCt;
        if (metCalModel == QLatin1String("Fexo15"))
            status.temperatures.terminal = nTemps.terminal;
    }
    // The fans follow the status's values, while the cut-off below gets the whole reading,
    // including fields the status did not take.
    fans.setFanSpeed(status.temperatures);
    // Must be read before report, which can change the state; afterwards a turn could not be seen.
    const bool wasHot = guard.tooHot();
    guard.report(nTemps, fixedConfig.thermalCutoff, fixedConfig.thermalRestore);
    status.unitTooHot = guard.tooHot();
    // While working, each hot reading gives this result, not just the first; cooling down while
    // working gives Unchanged.
    if (working && status.unitTooHot)
        return TooHotWhileWorking;
    if (!working && status.unitTooHot != wasHot)
        return status.unitTooHot ? TurnedHot : TurnedCool;
    return Unchanged;
}

QString PazzikUnitTemperatures::notice(Change change)
{
    switch (change) {
    case TooHotWhileWorking:
        return QCoreApplication::translate("PazzikCore", "Unit is too hot! Cooling down...");
    case TurnedHot:
        return QCoreApplication::translate("PazzikCore", "Unit is too hot! Unit needs to cool down.");
    case TurnedCool:
        return QCoreApplication::translate("PazzikCore", "Unit is cool enough to use.");
    case Unchanged:
        break;
    }
    return QString();
}
