#pragma once

#include "Common/structs/jsonable/JsonConvert.h"

#include <type_traits>

// For the few enumerations that travel as JSON integers instead of by name.
// Reading takes a number as an int field does (truncated, clamped to int32)
// and stores it in the enumeration's underlying type without a range check:
// the record's own check judges the value.
namespace JsonIntEnum {
template<typename E>
QJsonValue toJson(E value)
{
    return toQJsonValue(static_cast<std::underlying_type_t<E>>(value));
}

template<typename E>
void fromJson(const QJsonValue& json, E& value)
{
    if (!json.isDouble())
        return;
    qint32 number = 0;
    fromQJsonVal(json, number);
    value = static_cast<E>(static_cast<std::underlying_type_t<E>>(number));
}
}
