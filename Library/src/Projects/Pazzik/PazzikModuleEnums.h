#pragma once

#include "Common/structs/jsonable/JsonIntEnum.h"

#include <cstdint>

// The one-byte enumerations of the socket modules and the transformer board;
// they travel in JSON as their numbers.
enum MeterConnStatus : uint8_t { MTR_DISCONNECTED = 0, MTR_INSERTED = 1, MTR_BYPASS = 2 };

enum AuxXfromSources : uint8_t { auxXformSourceNone = 0, auxXformSourceIso = 1, auxXformSourceAuto = 2 };

enum currentModes : uint8_t {
    currentNormal = 0,
    currentDisconnectedWithPath = 1,
    currentExternal = 2,
    currentDisconnectedWithoutPath = 3,
    currentInvert = 4,
};

enum SorP : uint8_t { series = 0, parallel = 1 };

inline QJsonValue toQJsonValue(MeterConnStatus value) { return JsonIntEnum::toJson(value); }
inline QJsonValue toQJsonValue(AuxXfromSources value) { return JsonIntEnum::toJson(value); }
inline QJsonValue toQJsonValue(currentModes value) { return JsonIntEnum::toJson(value); }
inline QJsonValue toQJsonValue(SorP value) { return JsonIntEnum::toJson(value); }

inline void fromQJsonVal(const QJsonValue& json, MeterConnStatus& value) { JsonIntEnum::fromJson(json, value); }
inline void fromQJsonVal(const QJsonValue& json, AuxXfromSources& value) { JsonIntEnum::fromJson(json, value); }
inline void fromQJsonVal(const QJsonValue& json, currentModes& value) { JsonIntEnum::fromJson(json, value); }
inline void fromQJsonVal(const QJsonValue& json, SorP& value) { JsonIntEnum::fromJson(json, value); }
