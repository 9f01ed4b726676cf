#include "DbEquipmentReader.h"

#include <algorithm>

template<typename Transformer>
bool DbEquipmentReader::readSlots(JArray<Transformer, 3>& phases, bool latestCor)
{
    // A slot without a key stays as the row left it: that phase has no transformer.
    for (int slot = 0; slot < 3; ++slot) {
        if (phases[slot].recordKey == 0)
            continue;
        const std::optional<Transformer> read = find<Transformer>(phases[slot].recordKey, latestCor);
        if (!read)
            return false;
        phases[slot] = *read;
    }
    return true;
}

bool DbEquipmentReader::completeParts(Ct& ct, bool)
{
    if (!reader.readChildren(ct, &Ct::ctRatios, QStringLiteral("CtRatio"), QStringLiteral("ctKey")))
        return false;
    sortRatios(ct.ctRatios, &CtRatio::ctRatioIndex);
    return true;
}

bool DbEquipmentReader::completeParts(Vt& vt, bool)
{
    if (!reader.readChildren(vt, &Vt::vtRatios, QStringLiteral("VtRatio"), QStringLiteral("vtKey")))
        return false;
    sortRatios(vt.vtRatios, &VtRatio::vtRatioIndex);
    return true;
}

bool DbEquipmentReader::completeParts(EvseCharger& charger, bool latestCor)
{
    // A charger may have no site (key 0); a key that names no row is a broken charger.
    if (charger.site.recordKey != 0) {
        const std::optional<Site> site = find<Site>(charger.site.recordKey, latestCor);
        if (!site)
            return false;
        charger.site = *site;
    }
    // Stored order is the order in which the writer inserted the ports.
    return reader.readChildren(charger, &EvseCharger::ports, QStringLiteral("EvsePort"),
                               QStringLiteral("evseChargerKey"));
}

bool DbEquipmentReader::completeParts(MeterStation& station, bool latestCor)
{
    if (station.site.recordKey == 0 || station.meter.recordKey == 0)
        return false;
    const std::optional<Site> site = find<Site>(station.site.recordKey, latestCor);
    if (!site)
        return false;
    station.site = *site;
    const std::optional<Meter> meter = find<Meter>(station.meter.recordKey, latestCor);
    if (!meter)
        return false;
    station.meter = *meter;
    return readSlots(station.ct, latestCor) && readSlots(station.vt, latestCor);
}

