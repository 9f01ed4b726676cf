#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

// Checked reading of one value of a simulator's JSON file: the value is
// taken only when it has the right type and lies in its range, and an error
// names the key it came from ("cts[1].primary: ...").
class SimJsonCheck
{
public:
    static ErrorCodeString bad(const QString& key, const QString& problem);

    static ErrorCodeString number(const QJsonValue& value, const QString& key, double min, double max, double& out);
    static ErrorCodeString integer(const QJsonValue& value, const QString& key, qint64 min, qint64 max,
                                   qint64& out);
    static ErrorCodeString boolean(const QJsonValue& value, const QString& key, bool& out);
    // `allowed` empty: any text up to maxText characters.
    static ErrorCodeString text(const QJsonValue& value, const QString& key, const QStringList& allowed,
                                QString& out);

    static constexpr int maxText = 256;

    static QString child(const QString& parent, const QString& key)
    {
        return parent.isEmpty() ? key : parent + QLatin1Char('.') + key;
    }
    static QString element(const QString& parent, int index)
    {
        return parent + QStringLiteral("[%1]").arg(index);
    }
};
