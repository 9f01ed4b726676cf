#pragma once

#include "helpers/DebianPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// can_frames.py: the links' frames built and decoded from their tables by
// an implementation that shares nothing with ours.
class CanFrameOracle
{
public:
    static bool available() { return !debianPython().isEmpty(); }

    // The request's answer, or an empty object when the script failed.
    static QJsonObject ask(const QJsonObject& request)
    {
        QProcess process;
        process.start(debianPython(),
                      {qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/tests/can/can_frames.py"});
        if (!process.waitForStarted())
            return {};
        process.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
        process.closeWriteChannel();
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    static QJsonObject decode(quint32 id, const QByteArray& data)
    {
        const QJsonObject frame{{"id", static_cast<qint64>(id)}, {"data", QString::fromLatin1(data.toHex())}};
        return ask({{"decode", QJsonArray{frame}}}).value("decoded").toArray().at(0).toObject();
    }

    static QByteArray encode(const QJsonObject& fields)
    {
        return QByteArray::fromHex(ask({{"encode", QJsonArray{fields}}}).value("encoded").toArray().at(0).toString().toLatin1());
    }

    // count frames of that kind with random fields, each with its "data" in hex.
    static QJsonArray random(const QString& frame, int count, int seed)
    {
        return ask({{"random", QJsonObject{{"frame", frame}, {"count", count}, {"seed", seed}}}})
            .value("random").toArray();
    }
};
