#pragma once

#include "helpers/DebianPython.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Runs a Python script that computes expected values on its own (Python's
// math and cmath, numpy) and prints one JSON document. Debian's interpreter
// comes first: the packages the tests rely on (python3-numpy) are installed
// for it, not for an interpreter that another tool put earlier on the PATH.
namespace NumericOracle {
inline QString python()
{
    return debianPython();
}

// The printed document; a null one, with the reason in *error, when the script failed.
inline QJsonDocument run(const QString& script, QString* error)
{
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), script});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("python3 failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput(), &parseError);
    if (document.isNull())
        *error = QStringLiteral("python3 printed no JSON: ") + parseError.errorString();
    return document;
}
}
