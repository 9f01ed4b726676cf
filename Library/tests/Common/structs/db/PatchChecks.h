#pragma once

// Records built from a valid one with a few JSON keys changed, and the check
// of a validity result against the expected message, so that rule tables list
// only what differs.

#include "Common/structs/ErrorCodeString.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace PatchChecks {
inline QJsonObject object(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    Q_ASSERT(document.isObject());
    return document.object();
}

// `base` with each key of `patch` (a JSON object text) replaced.
template<typename R>
R patched(const R& base, const QByteArray& patch)
{
    QJsonObject json = base.toJsonObj();
    const QJsonObject changes = object(patch);
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        json.insert(it.key(), it.value());
    return R(json);
}

// A data row of a table that runs for a record and for its library entry.
inline QTestData& kindRow(bool library, const char* name)
{
    return QTest::newRow(qPrintable(QString::fromLatin1(library ? "library " : "") + QLatin1String(name))) << library;
}

// An empty message means success.
inline bool sameResult(const ErrorCodeString& result, const QString& message)
{
    const qint32 code = message.isEmpty() ? ERR_NONE : ERR_BAD_DATA;
    if (result.errorString == message && result.errorCode == code)
        return true;
    qWarning() << "got" << result.toString() << "expected" << message;
    return false;
}
}
