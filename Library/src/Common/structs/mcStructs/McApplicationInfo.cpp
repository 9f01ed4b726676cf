/*
 * Converts the record to and from JSON under the same four keys.
 */
#include "McApplicationInfo.h"

#include "Common/structs/jsonable/JsonConvert.h"

#include <cstring>

McApplicationInfo::McApplicationInfo(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    // Without the key, the default name and version stay.
    if (object.contains(QStringLiteral("appRevName")))
        appRevName = McSwRevName(object.value(QStringLiteral("appRevName")));
    fromQJsonVal(object.value(QStringLiteral("appSize")), appSize);
    fromQJsonVal(object.value(QStringLiteral("appCrc16")), appCrc16);
    fromQJsonVal(object.value(QStringLiteral("padding")), padding);
}

QJsonObject McApplicationInfo::toJsonObj() const
{
    return {
        {QStringLiteral("appRevName"), appRevName.toJsonObj()},
        {QStringLiteral("appSize"), toQJsonValue(appSize)},
        {QStringLiteral("appCrc16"), toQJsonValue(appCrc16)},
        {QStringLiteral("padding"), toQJsonValue(padding)},
    };
}

bool McApplicationInfo::operator==(const McApplicationInfo& other) const
{
    // The members fill the image without gaps, 68 + 4 + 2 + 2 = 76 bytes, so memcmp sees only real
    // members; a difference in padding alone makes records unequal.
    return std::memcmp(this, &other, sizeof(McApplicationInfo)) == 0;
}
