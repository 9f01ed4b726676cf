#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A record written to JSON and read back: it equals the original and writes
// the same JSON again. Empty when both hold, else the two texts.
template<typename R>
QString jsonRoundTripMismatch(const R& record)
{
    const QJsonObject written = record.toJsonObj();
    const R read(written);
    const QJsonObject again = read.toJsonObj();
    if (read == record && again == written)
        return QString();
    return QStringLiteral("written %1\nread back %2")
        .arg(QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(again).toJson(QJsonDocument::Compact)));
}
