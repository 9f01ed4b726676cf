#include "DbEquipmentReader.h"

#include "Common/drivers/snAepCodeHandler.h"

#include <algorithm>

namespace {
// The child rows of a CT or VT sorted by their ratio index; nothing when the
// query fails or there is no row, since a transformer is never read without its ratios.
template<typename Ratio, typename Index>
std::optional<QVector<Ratio>> ratioRows(const DbRowReader& reader, const QString& table, const QString& parentColumn,
                                        qint64 parentKey, Index Ratio::*index)
{
    std::optional<QVector<Ratio>> rows = reader.all<Ratio>(DbRevisionQuery::childRows(table, parentColumn, parentKey));
    if (!rows || rows->isEmpty())
        return std::nullopt;
    std::stable_sort(rows->begin(), rows->end(),
                     [index](const Ratio& a, const Ratio& b) { return a.*index < b.*index; });
    return rows;
}

// The decoder's tables are fixed resources: one copy serves every handle.
const snAepCodeHandler& codeDecoder()
{
    static const snAepCodeHandler decoder;
    return decoder;
}
}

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
    const auto ratios = ratioRows(reader, QStringLiteral("CtRatio"), QStringLiteral("ctKey"), ct.recordKey,
                                  &CtRatio::ctRatioIndex);
    if (!ratios)
        return false;
    ct.ctRatios = *ratios;
    return true;
}

bool DbEquipmentReader::completeParts(Vt& vt, bool)
{
    const auto ratios = ratioRows(reader, QStringLiteral("VtRatio"), QStringLiteral("vtKey"), vt.recordKey,
                                  &VtRatio::vtRatioIndex);
    if (!ratios)
        return false;
    vt.vtRatios = *ratios;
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
    const std::optional<QVector<EvsePort>> ports =
        reader.all<EvsePort>(DbRevisionQuery::childRows(QStringLiteral("EvsePort"), QStringLiteral("evseChargerKey"),
                                                        charger.recordKey));
    if (!ports || ports->isEmpty())
        return false;
    charger.ports = *ports;
    return true;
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

Meter DbEquipmentReader::getMeterInfoByCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (const std::optional<Meter> stored = findCurrent<Meter>(trimmed))
        return *stored;
    // A printed code is two characters of meter type and one of maker before the serial.
    if (const std::optional<Meter> stored = findCurrent<Meter>(trimmed.mid(3)))
        return *stored;
    // Decoded from the trimmed code too: a scanner's line end or padding would
    // otherwise become part of the serial of a new meter.
    return codeDecoder().getMeterInfoByCode(Meter(), trimmed);
}
