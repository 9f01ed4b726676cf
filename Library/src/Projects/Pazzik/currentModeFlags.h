#pragma once

#include "Projects/Pazzik/PazzikModuleEnums.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>

// The socket module's current-mode command body: one mode per phase.
struct currentModeFlags
{
    currentModeFlags() = default;
    currentModeFlags(uint8_t a, uint8_t b, uint8_t c) : modeA(a), modeB(b), modeC(c) {}
    explicit currentModeFlags(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    bool operator==(const currentModeFlags& other) const;
    bool operator!=(const currentModeFlags& other) const { return !(*this == other); }

    uint8_t modeA = currentDisconnectedWithoutPath;
    uint8_t modeB = currentDisconnectedWithoutPath;
    uint8_t modeC = currentDisconnectedWithoutPath;
    uint8_t padding = 0;
};

static_assert(sizeof(currentModeFlags) == 4, "the current-mode body is 4 bytes");
