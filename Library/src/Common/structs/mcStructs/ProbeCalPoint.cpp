/*
 * Maps a correction point to a JSON object and back under the same three keys.
 */
#include "ProbeCalPoint.h"

#include "Common/structs/jsonable/JsonConvert.h"

ProbeCalPoint::ProbeCalPoint(const QJsonValue& json)
{
    // A value that is not an object turns into an empty one here, so the lookups below yield
    // undefined values.
    const QJsonObject object = json.toObject();
    fromQJsonVal(object.value(QStringLiteral("amplitude")), amplitude);
    fromQJsonVal(object.value(QStringLiteral("amplCorr")), amplCorr);
    fromQJsonVal(object.value(QStringLiteral("phaseCorr")), phaseCorr);
}

QJsonObject ProbeCalPoint::toJsonObj() const
{
    return {
        {QStringLiteral("amplitude"), toQJsonValue(amplitude)},
        {QStringLiteral("amplCorr"), toQJsonValue(amplCorr)},
        {QStringLiteral("phaseCorr"), toQJsonValue(phaseCorr)},
    };
}
