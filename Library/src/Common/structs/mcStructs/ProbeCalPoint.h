#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <type_traits>

// One point of a probe range's correction table, a 12-byte stored image.
// An amplitude of 0 marks an empty point.
struct ProbeCalPoint
{
    ProbeCalPoint() = default;
    explicit ProbeCalPoint(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    // An empty point that corrects nothing.
    bool isNeutral() const { return amplCorr == 1.0f && phaseCorr == 0.0f; }

    float amplitude = 0;
    float amplCorr = 1.0f;
    float phaseCorr = 0;
};

static_assert(sizeof(ProbeCalPoint) == 12, "ProbeCalPoint is a stored 12-byte image");
static_assert(std::is_trivially_copyable_v<ProbeCalPoint>, "ProbeCalPoint is copied as bytes");
