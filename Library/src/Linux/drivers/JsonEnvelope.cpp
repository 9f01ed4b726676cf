/*
 * Checks a request's uuid in three steps, presence, JSON type and form, each with its own error
 * code, and hands the text out only when all three pass.
 */
#include "JsonEnvelope.h"

#include <QRegularExpression>

namespace {
const QString jsonEnvelopeKeyUuid = QStringLiteral("uuid");
}

bool JsonEnvelope::isUuid(const QString& text)
{
    static const QRegularExpression uuidPattern(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return uuidPattern.match(text).hasMatch();
}

ErrorCodeString JsonEnvelope::checkUuid(const QJsonObject& request, QString* uuid)
{
    // Cleared before the first check, so that each early return leaves the caller an empty uuid.
    uuid->clear();
    if (!request.contains(jsonEnvelopeKeyUuid))
        return ErrorCodeString(ERR_JSON_MISSING_UUID, QStringLiteral("Missing field: \"uuid\""));
    // A null or a number counts as present and is refused here; toString() would make it an empty
    // text and the reply would blame the form.
    if (!request.value(jsonEnvelopeKeyUuid).isString())
        return ErrorCodeString(ERR_JSON_UUID_FIELD_TYPE, QStringLiteral("Wrong field type: \"uuid\" must be a string"));
    const QString text = request.value(jsonEnvelopeKeyUuid).toString();
    if (!isUuid(text))
        return ErrorCodeString(ERR_JSON_UUID_FORMAT,
                               QStringLiteral("Bad data: \"uuid\" must be in the form "
                                              "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx (hexadecimal digits)"));
    *uuid = text;
    return ErrorCodeString();
}
