#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTest>

// What the Python prompt client saw of one prompt: its state and message,
// the refused wrong answer (code 5 and its text) when one was tried, the
// accepted answer and "none" after it.
inline void checkRemotePrompt(const QJsonObject& seen, const QString& state, const QString& message,
                              bool triedWrong, const QString& wrongReply)
{
    QVERIFY2(!seen.contains("error"), QJsonDocument(seen).toJson().constData());
    QCOMPARE(seen.value("state").toString(), state);
    QCOMPARE(seen.value("message").toString(), message);
    if (triedWrong) {
        QCOMPARE(seen.value("wrong").toArray().at(0).toInt(), 5);
        QCOMPARE(seen.value("wrong").toArray().at(1).toString(), wrongReply);
        QCOMPARE(seen.value("afterWrong").toString(), state);
    }
    QCOMPARE(seen.value("answer").toArray().at(0).toInt(), 0);
    QCOMPARE(seen.value("after").toString(), QStringLiteral("none"));
}
