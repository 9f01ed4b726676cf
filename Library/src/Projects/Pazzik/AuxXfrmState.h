#pragma once

#include "Projects/Pazzik/PazzikModuleEnums.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>

// The transformer board's auxiliary-transformer command body (40 bytes,
// little-endian integers).
struct AuxXfrmState
{
    AuxXfrmState() = default;
    AuxXfrmState(AuxXfromSources source, int32_t vCenter, int32_t vHigh)
        : source(source), vCenter(vCenter), vHigh(vHigh)
    {
    }
    explicit AuxXfrmState(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    bool operator==(const AuxXfrmState& other) const;
    bool operator!=(const AuxXfrmState& other) const { return !(*this == other); }

    int32_t source = auxXformSourceNone; // an AuxXfromSources value
    int32_t vCenter = 0;
    int32_t vHigh = 0;
    int32_t padding[7] = {};
};

static_assert(sizeof(AuxXfrmState) == 40, "the auxiliary-transformer body is 40 bytes");
