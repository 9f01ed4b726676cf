#pragma once

#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonObject>
#include <QLatin1String>

// Reads one member from its key only when the object has the key, so that a
// missing key keeps the member's default. This matters for records and fixed
// arrays, whose readers replace the target whatever the JSON value holds.
template<typename T>
void readJsonKey(const QJsonObject& object, const char* key, T& value)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd())
        fromQJsonVal(it.value(), value);
}
