#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Every scenario a program writes is a scenario file the program reads back
// as the same scenario: its defaults, and its defaults with each of its named
// faults switched on. The rows carry the fault's name ("" for the defaults);
// the check writes the scenario to a file and reads it through the program's
// own reading of a file. A program's test calls addRows() and checkRow() from
// its data and test functions.
template<typename Scenario>
class ScenarioFileRoundTrip
{
public:
    using ReadFile = std::function<ErrorCodeString(const QString& path, Scenario& scenario)>;

    static void addRows()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("defaults") << QString();
        for (const QString& name : Scenario().faultCatalogue().names())
            QTest::newRow(qPrintable(QStringLiteral("fault ") + name)) << name;
    }

    // The scenario of a row: the defaults, with the fault switched on by name
    // as a scenario file does.
    static Scenario ofRow(const QString& fault)
    {
        Scenario scenario;
        if (!fault.isEmpty())
            scenario.readJson(QJsonObject{{QStringLiteral("faults"), QJsonArray{fault}}});
        return scenario;
    }

    // What the program's reading makes of a file holding `content`.
    static ErrorCodeString readText(const QByteArray& content, const ReadFile& readFile, Scenario& scenario)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scenario.json"));
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return ErrorCodeString(ERR_FILE_IO, QStringLiteral("could not write ") + path);
        file.close();
        return readFile(path, scenario);
    }

    // Empty when the scenario written and read back writes the same JSON and
    // holds the same faults; else what went wrong.
    static QString mismatch(const Scenario& scenario, const ReadFile& readFile)
    {
        const QJsonObject written = scenario.writeJson();
        Scenario read;
        const ErrorCodeString error = readText(QJsonDocument(written).toJson(), readFile, read);
        const QString text = QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact));
        if (error.errorCode != ERR_NONE)
            return QStringLiteral("%1\nrefused: %2").arg(text, error.errorString);
        if (read.writeJson() != written || read.faults != scenario.faults)
            return QStringLiteral("written %1\nread back %2")
                .arg(text, QString::fromUtf8(QJsonDocument(read.writeJson()).toJson(QJsonDocument::Compact)));
        return QString();
    }

    // The test function of the rows.
    static void checkRow(const ReadFile& readFile)
    {
        QFETCH(QString, fault);
        const Scenario scenario = ofRow(fault);
        QCOMPARE(scenario.faults.faults().size(), fault.isEmpty() ? 0 : 1);
        const QString problem = mismatch(scenario, readFile);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The file of a key given twice, the first time a list: refused by name.
    static void checkRepeatedKeyRefused(const ReadFile& readFile)
    {
        Scenario scenario;
        const ErrorCodeString error = readText(R"({"":[{}],"":[]})", readFile, scenario);
        QCOMPARE(error.errorCode, qint32(ERR_BAD_DATA));
        QCOMPARE(error.errorString, QStringLiteral("Scenario file refused: Bad data: key \"\" given twice in one object"));
    }
};
