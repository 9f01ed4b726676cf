#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Runs a small Python script that builds byte images on its own, from the
// documented layouts, and prints one image per line in hex.
namespace PythonOracle {
inline QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// The printed images; empty, with the reason in *error, when the script failed.
inline QList<QByteArray> images(const char* script, QString* error)
{
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), QString::fromUtf8(script)});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("python3 failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QList<QByteArray> result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            result.append(QByteArray::fromHex(line.trimmed()));
    }
    return result;
}
}
