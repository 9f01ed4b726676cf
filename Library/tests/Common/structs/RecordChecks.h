#pragma once

// Checks that every key of a record's JSON form is written, read back and
// takes part in operator==, without listing the members again.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace RecordChecks {
// One object from two runs of "key":value text, e.g. shared and own members.
inline QJsonObject joined(const QByteArray& first, const QByteArray& second)
{
    const QJsonDocument document = QJsonDocument::fromJson("{" + first + "," + second + "}");
    Q_ASSERT(document.isObject());
    return document.object();
}

// A value of the same JSON type as `model` that no default holds. Lists become
// two entries: pairs for harmonic lists, numbers otherwise.
inline QJsonValue distinctValue(const QString& key, const QJsonValue& model, int seed)
{
    if (model.isBool())
        return !model.toBool();
    if (model.isDouble())
        return seed + 2;
    if (model.isArray() && key.contains(QLatin1String("arms")))
        return QJsonArray{QJsonArray{seed, 0.5}, QJsonArray{-seed, 0.25}};
    if (model.isArray())
        return QJsonArray{seed + 0.5, -seed - 0.25};
    return model;
}

inline QJsonObject filledFrom(const QJsonObject& defaults)
{
    QJsonObject filled;
    int seed = 0;
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        filled.insert(it.key(), distinctValue(it.key(), it.value(), ++seed));
    return filled;
}

template<typename R>
void everyKeyRoundTripsAndCompares(const QJsonObject& expectedDefaults)
{
    const QJsonObject defaults = R().toJsonObj();
    QCOMPARE(defaults, expectedDefaults);
    QCOMPARE(R(defaults), R());

    const QJsonObject filled = filledFrom(defaults);
    const R record(filled);
    QCOMPARE(record.toJsonObj(), filled);
    const R copy = record;
    QVERIFY(copy == record);
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        QJsonObject one = filled;
        one.insert(it.key(), it.value());
        if (R(one) == record)
            QFAIL(qPrintable(QStringLiteral("member %1 takes no part in ==").arg(it.key())));
    }
}
}
