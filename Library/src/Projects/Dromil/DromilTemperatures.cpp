/*
 * Converts the temperatures to and from JSON, applies the two thermal rules and finds the highest
 * value of each sensor group. Both rules take their values from one shared list, so they judge the
 * same sensors. A missing reading is not filtered out anywhere; it takes part as the very low
 * number -300.0.
 */
#include "Projects/Dromil/DromilTemperatures.h"

#include "Common/structs/db/RecordFields.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
constexpr auto dromilTemperatureFields = std::make_tuple(
    recordField("som", &DromilTemperatures::som),
    recordField("battery", &DromilTemperatures::battery),
    recordField("adc0", &DromilTemperatures::adc0),
    recordField("adc1", &DromilTemperatures::adc1),
    recordField("gps", &DromilTemperatures::gps),
    recordField("ct", &DromilTemperatures::ct),
    recordField("gfci", &DromilTemperatures::gfci),
    recordField("mitm", &DromilTemperatures::mitm),
    recordField("dornel7", &DromilTemperatures::dornel7),
    recordField("dornel5", &DromilTemperatures::dornel5));

// The values the thermal rules look at.
std::vector<double> guardedTemperatures(const DromilTemperatures& t)
{
    // A new sensor is guarded only once it is added here. A missing reading of -300.0 lies below
    // any realistic limit, so it neither trips isTooHot nor holds up isCoolEnough.
    std::vector<double> values{t.som, t.battery, t.adc0, t.adc1, t.gps};
    values.insert(values.end(), t.ct.begin(), t.ct.end());
    values.insert(values.end(), t.gfci.begin(), t.gfci.end());
    values.insert(values.end(), t.mitm.begin(), t.mitm.end());
    values.insert(values.end(), t.dornel7.begin(), t.dornel7.end());
    return values;
}

// The first element, then each later one that is greater: a NaN first
// element stays, one later is skipped.
template<typename It>
double firstThenGreater(It first, It last)
{
    // The range must not be empty, as the first element is read before any check; the fixed-size
    // arrays passed here meet that. The values -300.0, 41.5, 39.0 give 41.5, and a group without
    // readings gives -300.0.
    double max = *first;
    for (++first; first != last; ++first) {
        if (*first > max)
            max = *first;
    }
    return max;
}
}

DromilTemperatures::DromilTemperatures(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dromilTemperatureFields);
}

QJsonObject DromilTemperatures::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilTemperatureFields);
    return object;
}

bool DromilTemperatures::isTooHot(double cutoff) const
{
    const std::vector<double> values = guardedTemperatures(*this);
    // One sensor strictly above the cutoff is enough. With limits of 100.0 and 80.0, a hottest
    // sensor at 90.0 makes both this and isCoolEnough false, which leaves a band where a caller
    // can keep its earlier state.
    return std::any_of(values.begin(), values.end(), [cutoff](double v) { return v > cutoff; });
}

bool DromilTemperatures::isCoolEnough(double restore) const
{
    const std::vector<double> values = guardedTemperatures(*this);
    // Strict as well: a sensor at exactly the restore limit is not yet cool, and neither is a NaN.
    return std::all_of(values.begin(), values.end(), [restore](double v) { return v < restore; });
}

double DromilTemperatures::getMaxCtTemp() const { return firstThenGreater(ct.begin(), ct.end()); }
double DromilTemperatures::getMaxGfciTemp() const { return firstThenGreater(gfci.begin(), gfci.end()); }
double DromilTemperatures::getMaxMitmTemp() const { return firstThenGreater(mitm.begin(), mitm.end()); }
double DromilTemperatures::getMaxDornel7Temp() const { return firstThenGreater(dornel7.begin(), dornel7.end()); }
double DromilTemperatures::getMaxDornel5Temp() const { return firstThenGreater(dornel5.begin(), dornel5.end()); }
double DromilTemperatures::getMaxDornel5HeaterTemp() const
{
    // The end is exclusive: indices 0 to 5 are the heaters, and index 6, the regulator, is left
    // out.
    return firstThenGreater(dornel5.begin(), dornel5.begin() + 6);
}

// Exact: a temperature that is not a number equals nothing, as the values
// are compared to decide whether anything changed.
bool DromilTemperatures::operator==(const DromilTemperatures& other) const
{
    // The Dornel5 values count here although the thermal rules ignore them, so a change in a
    // heater alone makes two records differ.
    return som == other.som && battery == other.battery && adc0 == other.adc0 && adc1 == other.adc1
           && gps == other.gps && ct == other.ct && gfci == other.gfci && mitm == other.mitm
           && dornel7 == other.dornel7 && dornel5 == other.dornel5;
}
