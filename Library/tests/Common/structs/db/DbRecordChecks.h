#pragma once

// Checks that every key of a stored record's JSON form is written, read back,
// stored in its row under the same name and takes part in operator==, without
// listing the members again.

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/RecordChecks.h"
#include "Common/structs/db/KeyValues.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTest>

namespace DbRecordChecks {
// Success when the message is empty, otherwise code 4 with exactly that message.
inline void compareResult(const ErrorCodeString& result, const QString& message)
{
    QCOMPARE(result.errorString, message);
    QCOMPARE(result.errorCode, message.isEmpty() ? qint32(ERR_NONE) : qint32(ERR_BAD_DATA));
}

// The same for a reason that the record puts behind "Invalid <table> entry - ".
inline void compareReason(const ErrorCodeString& result, const QString& table, const QString& reason)
{
    compareResult(result, reason.isEmpty() ? QString() : QStringLiteral("Invalid %1 entry - %2").arg(table, reason));
}

// A copy of the record with one change, for rows of a table.
template<typename R, typename Change>
R changed(R record, Change change)
{
    change(record);
    return record;
}

// A value of the same JSON type as `model` that no default holds. Texts that
// must name something (enumerations, load points) come from `named`.
inline QJsonValue distinctValue(const QString& key, const QJsonValue& model, int seed, const QJsonObject& named)
{
    if (named.contains(key))
        return named.value(key);
    if (!model.isString())
        return RecordChecks::distinctValue(key, model, seed);
    if (key == QLatin1String("insertedDateTime"))
        return QStringLiteral("2021-03-04 05:06:%1.789").arg(seed % 60, 2, 10, QLatin1Char('0'));
    if (key.endsWith(QLatin1String("Key")))
        return QString::number(1000 + seed);
    return QStringLiteral("'text' \"%1\"; 100%_").arg(seed);
}

inline QJsonObject filledFrom(const QJsonObject& defaults, const QJsonObject& named)
{
    QJsonObject filled;
    int seed = 0;
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        filled.insert(it.key(), distinctValue(it.key(), it.value(), ++seed, named));
    return filled;
}

template<typename R>
R filledRecord(const QJsonObject& named = QJsonObject())
{
    return R(filledFrom(R().toJsonObj(), named));
}

// RowColumnsOnly: the row holds references (names, keys) that the database
// layer resolves, so only its columns are checked, not what reads back.
enum RowCheck { RowRoundTrip, RowColumnsOnly };

// `notStored` lists the JSON keys that the row form leaves out.
template<typename R>
void everyKeyRoundTripsAndCompares(const QJsonObject& expectedDefaults, const QJsonObject& named = QJsonObject(),
                                   const QSet<QString>& notStored = QSet<QString>(), RowCheck rowCheck = RowRoundTrip)
{
    const QJsonObject defaults = R().toJsonObj();
    QCOMPARE(defaults, expectedDefaults);
    QVERIFY(R(defaults) == R());

    const QJsonObject filled = filledFrom(defaults, named);
    const R record(filled);
    QCOMPARE(record.toJsonObj(), filled);
    const R copy = record;
    QVERIFY(copy == record);

    const KeyValues row = record.toKeyValues();
    const QStringList keys = defaults.keys();
    const QSet<QString> stored = QSet<QString>(keys.begin(), keys.end()) - notStored;
    const QList<QString> columns = row.keys();
    QCOMPARE(QSet<QString>(columns.begin(), columns.end()), stored);
    if (rowCheck == RowRoundTrip)
        QVERIFY(R(row) == record);

    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        QJsonObject one = filled;
        one.insert(it.key(), it.value());
        if (R(one) == record)
            QFAIL(qPrintable(QStringLiteral("member %1 takes no part in ==").arg(it.key())));
    }
}
}
