#include "WfgCdefs.h"

#include "Common/structs/jsonable/JsonKey.h"

// A "chan" that is not an array of exactly six gives six default channels.
WfgCdefs::WfgCdefs(const QJsonValue& json)
{
    if (json.isObject())
        readJsonKey(json.toObject(), "chan", chan);
}

QJsonObject WfgCdefs::toJsonObj() const
{
    return QJsonObject{{QLatin1String("chan"), toQJsonValue(chan)}};
}
