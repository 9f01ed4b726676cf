/*
 * Supplies phase letters, adjusted power pairs and the probe check without keeping any changing
 * state.
 */
#include "ServiceChannels.h"

#include "Projects/Kevaru/KevaruStatus.h"

const QStringList& ServiceChannels::phaseLetters()
{
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    return letters;
}

MetPowerPairsSet ServiceChannels::screenPowerPairs(const MeterFormInfo& form)
{
    MetPowerPairsSet pairs = form.powerPairs();
    // Only the first and third pairs change. A v2 of 1 is what secondVoltageLetter turns into "B",
    // so the caption follows.
    if (form.form() == 5 || form.form() == 45) {
        pairs[0].v2 = 1;
        pairs[2].v2 = 1;
    }
    return pairs;
}

QString ServiceChannels::secondVoltageLetter(qint32 v2)
{
    switch (v2) {
    case 0:
        return QStringLiteral("A");
    case 1:
    case -1:
        return QStringLiteral("B");
    case 2:
    case -2:
        return QStringLiteral("C");
    default:
        return QStringLiteral("N");
    }
}

bool ServiceChannels::probeUsable(const KevaruStatus& status, int probe)
{
    // Either condition is enough, so in external calibration an uncalibrated probe counts too. The
    // probe number is not checked.
    return status.probes[probe].calibrated || status.operatingMode == KevaruStatus::ZV_MODE_EXT_CALIBRATION;
}
