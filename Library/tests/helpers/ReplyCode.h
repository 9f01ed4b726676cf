#pragma once

#include <QJsonObject>

// The errorCode of a unit's JSON reply; -1 where it has none.
inline int replyCode(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("errorCode")).toInt(-1);
}
