#pragma once

// The EXI reference vectors the codec tests read where the project's shared
// test data lies (beside the source tree, or EXI_VECTORS_DIR). Without them a
// test skips with the reason, but under CI=true their absence fails it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTest>

namespace ExiVectors {

inline QString directory()
{
    const QString configured = qEnvironmentVariable("EXI_VECTORS_DIR");
    if (!configured.isEmpty())
        return configured;
    return QDir(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/../shared/testdata/exi").absolutePath();
}

// The vectors of one file; an empty array and the reason when unreadable.
inline QJsonArray load(const QString& fileName, QString* missing)
{
    QFile file(directory() + "/" + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *missing = "no EXI vectors at " + file.fileName();
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray() || document.array().isEmpty())
        *missing = "no vector array in " + file.fileName();
    return document.array();
}

inline bool underCi()
{
    return qEnvironmentVariable("CI") == "true";
}

// One row per vector, named after it, with the columns name, message,
// fields (the root object), exi and v2gtp (bytes); a single row "missing"
// with the reason in `message` when the file cannot be read.
inline void addRows(const QString& fileName)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QByteArray>("exi");
    QTest::addColumn<QByteArray>("v2gtp");
    QString missing;
    const QJsonArray vectors = load(fileName, &missing);
    if (!missing.isEmpty()) {
        QTest::newRow("missing") << QString() << missing << QJsonObject() << QByteArray() << QByteArray();
        return;
    }
    for (const QJsonValue& value : vectors) {
        const QJsonObject vector = value.toObject();
        const QString name = vector.value("name").toString();
        QTest::newRow(qPrintable(name)) << name << vector.value("message").toString()
                                        << vector.value("fields").toObject()
                                        << QByteArray::fromHex(vector.value("exi").toString().toLatin1())
                                        << QByteArray::fromHex(vector.value("v2gtp").toString().toLatin1());
    }
}

// The stream of one vector; empty, with the reason, when not there.
inline QByteArray exiOf(const QString& fileName, const QString& vectorName, QString* missing)
{
    const QJsonArray vectors = load(fileName, missing);
    for (const QJsonValue& value : vectors) {
        if (value.toObject().value("name").toString() == vectorName)
            return QByteArray::fromHex(value.toObject().value("exi").toString().toLatin1());
    }
    if (missing->isEmpty())
        *missing = "no vector " + vectorName + " in " + fileName;
    return {};
}

}

// Fails (under CI) or skips the test when `missing` gives a reason.
#define EXI_VECTORS_MISSING(missing)                                                         \
    do {                                                                                     \
        if (!(missing).isEmpty()) {                                                          \
            if (ExiVectors::underCi())                                                       \
                QFAIL(qPrintable(missing));                                                  \
            QSKIP(qPrintable(missing));                                                      \
        }                                                                                    \
    } while (false)

// In a test function over ExiVectors::addRows: the "missing" row.
#define EXI_VECTORS_REQUIRED(name, message) EXI_VECTORS_MISSING((name).isEmpty() ? (message) : QString())
