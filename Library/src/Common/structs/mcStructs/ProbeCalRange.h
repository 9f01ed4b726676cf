#pragma once

#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalPoint.h"

#include <QJsonObject>

#include <type_traits>

// One measuring range of a probe with its correction table of NumPoints
// points (11 in the 1.1.x records, 12 in the 1.0.x ones). A conversion factor
// of exactly -1 marks a range that the probe does not have.
template<int NumPoints>
struct ProbeCalRange
{
    static constexpr int numPoints = NumPoints;
    static constexpr float absentFactor = -1.0f;

    ProbeCalRange() = default;
    explicit ProbeCalRange(const QJsonValue& json)
    {
        const QJsonObject object = json.toObject();
        fromQJsonVal(object.value(QStringLiteral("conversionFactor")), conversionFactor);
        fromQJsonVal(object.value(QStringLiteral("phaseCorrection")), phaseCorrection);
        fromQJsonVal(object.value(QStringLiteral("minValue")), minValue);
        fromQJsonVal(object.value(QStringLiteral("maxValue")), maxValue);
        pwl = JArray<ProbeCalPoint, NumPoints>(object.value(QStringLiteral("pwl")));
    }

    QJsonObject toJsonObj() const
    {
        return {
            {QStringLiteral("conversionFactor"), toQJsonValue(conversionFactor)},
            {QStringLiteral("phaseCorrection"), toQJsonValue(phaseCorrection)},
            {QStringLiteral("minValue"), toQJsonValue(minValue)},
            {QStringLiteral("maxValue"), toQJsonValue(maxValue)},
            {QStringLiteral("pwl"), pwl.toJsonArray()},
        };
    }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    bool isPresent() const { return conversionFactor != absentFactor; }

    // Used points first, with positive, strictly rising amplitudes; then
    // empty points that correct nothing.
    bool isPwlValid() const
    {
        float previous = -1.0f;
        for (const ProbeCalPoint& point : pwl) {
            const float amplitude = point.amplitude;
            if (amplitude < 0)
                return false;
            if (amplitude != 0 && (previous == 0 || !(amplitude > previous)))
                return false;
            if (amplitude == 0 && !point.isNeutral())
                return false;
            previous = amplitude;
        }
        return true;
    }

    float conversionFactor = absentFactor;
    float phaseCorrection = 0;
    float minValue = 1.0f;
    float maxValue = 1000.0f;
    JArray<ProbeCalPoint, NumPoints> pwl;
};

static_assert(sizeof(ProbeCalRange<11>) == 148, "a 1.1.x probe range is a stored 148-byte image");
static_assert(sizeof(ProbeCalRange<12>) == 160, "a 1.0.x probe range is a stored 160-byte image");
static_assert(std::is_trivially_copyable_v<ProbeCalRange<11>>, "probe ranges are copied as bytes");
