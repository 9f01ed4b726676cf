#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QJsonObject>
#include <QString>

// The uuid every request of the JSON command protocol carries: text of 8, 4,
// 4, 4 and 12 hexadecimal digits joined by hyphens, in either case.
class JsonEnvelope
{
public:
    // Success with *uuid set, or the error to answer (with "" for the uuid).
    static ErrorCodeString checkUuid(const QJsonObject& request, QString* uuid);
    static bool isUuid(const QString& text);
};
