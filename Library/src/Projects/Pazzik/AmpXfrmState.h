#pragma once

#include "Projects/Pazzik/PazzikModuleEnums.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>

// The transformer board's amplifier-transformer command body (40 bytes).
struct AmpXfrmState
{
    AmpXfrmState() = default;
    AmpXfrmState(bool enabled, uint8_t spVA, uint8_t spVB, uint8_t spVC)
        : enabled(enabled), spVA(spVA), spVB(spVB), spVC(spVC)
    {
    }
    explicit AmpXfrmState(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    bool operator==(const AmpXfrmState& other) const;
    bool operator!=(const AmpXfrmState& other) const { return !(*this == other); }

    bool enabled = false;
    uint8_t spVA = series;
    uint8_t spVB = series;
    uint8_t spVC = series;
    int32_t padding[9] = {};
};

static_assert(sizeof(AmpXfrmState) == 40, "the amplifier-transformer body is 40 bytes");
