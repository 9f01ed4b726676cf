#include "Projects/Pazzik/PazzikTemperatures.h"

#include "Common/structs/db/RecordFields.h"

#include <algorithm>
#include <tuple>

namespace {
using PT = PazzikTemperatures;

constexpr auto pazzikTemperatureFields = std::make_tuple(
    recordField("adc", &PT::adc), recordField("adcCt", &PT::adcCt), recordField("mbSom", &PT::mbSom),
    recordField("wfg", &PT::wfg), recordField("wfgCt", &PT::wfgCt), recordField("wfgIsoXmfr", &PT::wfgIsoXmfr),
    recordField("wfgSom", &PT::wfgSom), recordField("terminal", &PT::terminal));

// Read in place, without a copy: the header asks on every status broadcast.
template <class Test>
bool anyReading(const PT& t, Test test)
{
    const auto anyOf = [&test](const auto& readings) { return std::any_of(readings.begin(), readings.end(), test); };
    return anyOf(t.adc) || anyOf(t.adcCt) || anyOf(t.wfg) || anyOf(t.wfgCt) || anyOf(t.terminal) || test(t.mbSom)
           || test(t.wfgIsoXmfr) || test(t.wfgSom);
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
    return anyReading(*this, [cutoff](double v) { return v > cutoff; });
}

bool PazzikTemperatures::isCoolEnough(double restore) const
{
    return !anyReading(*this, [restore](double v) { return !(v < restore); });
}

// Exact: a NaN equals nothing, so a record holding one always counts as changed.
bool PazzikTemperatures::operator==(const PazzikTemperatures& other) const
{
    return adc == other.adc && adcCt == other.adcCt && mbSom == other.mbSom && wfg == other.wfg
           && wfgCt == other.wfgCt && wfgIsoXmfr == other.wfgIsoXmfr && wfgSom == other.wfgSom
           && terminal == other.terminal;
}
