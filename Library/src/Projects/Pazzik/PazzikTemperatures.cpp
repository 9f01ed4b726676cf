#include "Projects/Pazzik/PazzikTemperatures.h"

#include "Common/structs/db/RecordFields.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
using PT = PazzikTemperatures;

constexpr auto pazzikTemperatureFields = std::make_tuple(
    recordField("adc", &PT::adc), recordField("adcCt", &PT::adcCt), recordField("mbSom", &PT::mbSom),
    recordField("wfg", &PT::wfg), recordField("wfgCt", &PT::wfgCt), recordField("wfgIsoXmfr", &PT::wfgIsoXmfr),
    recordField("wfgSom", &PT::wfgSom), recordField("terminal", &PT::terminal));

// In the order the thermal rules read them.
std::vector<double> allReadings(const PT& t)
{
    std::vector<double> values(t.adc.begin(), t.adc.end());
    values.insert(values.end(), t.adcCt.begin(), t.adcCt.end());
    values.push_back(t.mbSom);
    values.insert(values.end(), t.wfg.begin(), t.wfg.end());
    values.insert(values.end(), t.wfgCt.begin(), t.wfgCt.end());
    values.insert(values.end(), t.terminal.begin(), t.terminal.end());
    values.push_back(t.wfgIsoXmfr);
    values.push_back(t.wfgSom);
    return values;
}
}

PazzikTemperatures::PazzikTemperatures(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, pazzikTemperatureFields);
}

QJsonObject PazzikTemperatures::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, pazzikTemperatureFields);
    return object;
}

bool PazzikTemperatures::isTooHot(double cutoff) const
{
    const std::vector<double> values = allReadings(*this);
    return std::any_of(values.begin(), values.end(), [cutoff](double v) { return v > cutoff; });
}

bool PazzikTemperatures::isCoolEnough(double restore) const
{
    const std::vector<double> values = allReadings(*this);
    return std::all_of(values.begin(), values.end(), [restore](double v) { return v < restore; });
}

// Exact: a NaN equals nothing, so a record holding one always counts as changed.
bool PazzikTemperatures::operator==(const PazzikTemperatures& other) const
{
    return adc == other.adc && adcCt == other.adcCt && mbSom == other.mbSom && wfg == other.wfg
           && wfgCt == other.wfgCt && wfgIsoXmfr == other.wfgIsoXmfr && wfgSom == other.wfgSom
           && terminal == other.terminal;
}
