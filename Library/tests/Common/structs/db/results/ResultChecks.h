#pragma once

// Checks of the per-test results whose members depend on their test type:
// the keys of both forms for one type, the round trips and that every key
// takes part in operator==.

#include "Common/structs/db/DbRecordChecks.h"

#include <QSet>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <functional>

namespace ResultChecks {
inline QSet<QString> setOf(const QStringList& keys)
{
    return QSet<QString>(keys.begin(), keys.end());
}

// (testIndex, testIteration) of each result, in list order.
template<typename R>
QVector<QPair<qint32, qint32>> pairsOf(const QVector<R>& results)
{
    QVector<QPair<qint32, qint32>> pairs;
    for (const R& result : results)
        pairs.append({result.testIndex, result.testIteration});
    return pairs;
}

// The keys of I_TestResult, base record included.
inline QStringList testResultKeys()
{
    return {"recordKey", "insertedBy", "insertedDateTime", "dirty", "testIndex", "testIteration", "testType",
            "passed",    "testError"};
}

// `complete` puts into a record read from its row what the row does not hold
// by design (children the database layer attaches, JSON-only members), taken
// from the original. `notCompared` lists the keys that equality leaves out.
template<typename R>
void checkTypeForms(const QString& type, const QStringList& jsonKeys, const QStringList& rowKeys,
                    QJsonObject named, const std::function<void(R& read, const R& original)>& complete,
                    const QStringList& notCompared = QStringList())
{
    named.insert(QStringLiteral("testType"), type);
    const QJsonObject defaults = R(QJsonObject{{"testType", type}}).toJsonObj();
    // Keys that only some values bring in (a probe with a serial) come from `named`.
    const QJsonObject shape = R(named).toJsonObj();
    QCOMPARE(setOf(shape.keys()), setOf(testResultKeys() + jsonKeys));

    const QJsonObject filled = DbRecordChecks::filledFrom(shape, named);
    const R result(filled);
    QCOMPARE(result.toJsonObj(), filled);
    QVERIFY(R(result) == result);

    const KeyValues row = result.toKeyValues();
    QCOMPARE(setOf(row.keys()), setOf(testResultKeys() + rowKeys));
    R read(row);
    complete(read, result);
    QVERIFY(read == result);

    // The type itself is the same in both objects.
    for (auto it = shape.constBegin(); it != shape.constEnd(); ++it) {
        if (it.key() == QLatin1String("testType") || notCompared.contains(it.key()))
            continue;
        QJsonObject one = filled;
        one.insert(it.key(), defaults.value(it.key()).isUndefined() ? QJsonValue(it.value().type())
                                                                    : defaults.value(it.key()));
        if (R(one) == result)
            QFAIL(qPrintable(QStringLiteral("member %1 takes no part in ==").arg(it.key())));
    }
}
}
