#pragma once

#include "exi/ExiVectors.h"
#include "Sim/I_SimSeccEndpoint.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <atomic>

// The charger's communication controller in process, replaying the
// reference vectors' frames: each request is checked byte for byte against
// the vector the script expects at that point and answered with the
// script's reply. The in-process twin of secc_double.py, for the worker's
// tests that must run without a network namespace.
class VectorSecc : public I_SimSeccEndpoint
{
public:
    struct Step
    {
        Step(const QString& expect, const QString& reply, int times = 1)
            : expect(expect), reply(reply), times(times)
        {
        }

        QString expect; // "din70121/CableCheckReq"; empty: any request, kept
        QString reply;
        int times = 1;  // -1: every later request
        QByteArray replyFrame; // sent in place of the reply vector when set
    };

    struct Request
    {
        QString expected;
        QByteArray bytes;
        bool match = false;
    };

    // Empty when every vector file was read, else why not.
    QString load()
    {
        QString missing;
        for (const QString& file : {QStringLiteral("appHandshake.json"), QStringLiteral("din70121.json"),
                                    QStringLiteral("iso15118-2.json")}) {
            const QJsonArray vectors = ExiVectors::load(file, &missing);
            if (!missing.isEmpty())
                return missing;
            const QString prefix = file.section('.', 0, 0) + '/';
            for (const QJsonValue& value : vectors) {
                const QJsonObject vector = value.toObject();
                frames.insert(prefix + vector.value("name").toString(),
                              QByteArray::fromHex(vector.value("v2gtp").toString().toLatin1()));
            }
        }
        return QString();
    }

    QByteArray frame(const QString& name) const { return frames.value(name); }

    void script(const QVector<Step>& steps)
    {
        QMutexLocker locker(&mutex);
        pendingSteps = steps;
    }

    QVector<Request> requests() const
    {
        QMutexLocker locker(&mutex);
        return seen;
    }

    // The first request that did not equal its vector; -1 when all did.
    int firstMismatch() const
    {
        QMutexLocker locker(&mutex);
        for (int i = 0; i < seen.size(); ++i) {
            if (!seen[i].match)
                return i;
        }
        return -1;
    }

    UdpDatagram sdpAnswer(const QByteArray&, quint16) override
    {
        UdpDatagram answer;
        answer.data = QByteArray::fromHex("01fe900100000014fe800000000000000000000000000002f17b1000");
        answer.sender = QHostAddress(QStringLiteral("fe80::2"));
        answer.senderPort = 15118;
        return answer;
    }

    bool accept(const QHostAddress&, quint16, quint16) override { return !refuseConnections; }

    // Refuses every connection, as a charger whose TCP server is down.
    std::atomic<bool> refuseConnections{false};

    QList<QByteArray> receive(const QByteArray& bytes) override
    {
        QMutexLocker locker(&mutex);
        if (pendingSteps.isEmpty()) {
            seen.append({QStringLiteral("(beyond the script)"), bytes, false});
            return {};
        }
        Step& step = pendingSteps.first();
        seen.append({step.expect, bytes, step.expect.isEmpty() || frames.value(step.expect) == bytes});
        const QByteArray reply = step.replyFrame.isEmpty() ? frames.value(step.reply) : step.replyFrame;
        if (step.times > 0 && --step.times == 0)
            pendingSteps.removeFirst();
        return {reply};
    }

    void closed() override {}

private:
    mutable QMutex mutex;
    QHash<QString, QByteArray> frames;
    QVector<Step> pendingSteps;
    QVector<Request> seen;
};
