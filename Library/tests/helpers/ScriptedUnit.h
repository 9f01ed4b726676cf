#pragma once

#include "LoopbackThread.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QVector>

#include <memory>

// A stand-in unit that answers each request from a script, for the commands
// and the misbehaviours that the real unit end does not offer. It runs on a
// thread of its own and keeps every request it received.
class ScriptedUnit
{
public:
    // Called on the unit's thread with each request; returns the bytes to send
    // back (frames with their zero bytes), nothing for silence, or hangs up
    // when it returns hangUp().
    using Script = std::function<QByteArray(const QJsonObject& request)>;

    explicit ScriptedUnit(const Script& script)
        : listener([this, script](QTcpSocket* socket, QObject* root) { serve(socket, root, script); })
    {
    }

    quint16 port() const { return listener.port(); }

    QVector<QJsonObject> requests() const
    {
        QMutexLocker locker(&mutex);
        return received;
    }

    // Writes bytes to the latest connection, as a late or unasked-for reply.
    void send(const QByteArray& bytes)
    {
        listener.run([this, bytes] {
            if (latest)
                latest->write(bytes);
        });
    }

    static QByteArray frame(const QJsonObject& object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\0';
    }

    // The unit's reply to request: its uuid, the error fields and payload.
    static QByteArray reply(const QJsonObject& request, const QJsonObject& payload = QJsonObject(), int code = 0,
                            const QString& message = QString())
    {
        QJsonObject object = payload;
        object.insert(QStringLiteral("uuid"), request.value(QStringLiteral("uuid")));
        object.insert(QStringLiteral("errorCode"), code);
        object.insert(QStringLiteral("errorString"), message);
        return frame(object);
    }

    static QByteArray hangUp() { return QByteArrayLiteral("\x01hang up"); }

private:
    void serve(QTcpSocket* socket, QObject* root, const Script& script)
    {
        socket->setParent(root);
        latest = socket;
        auto pending = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, script, pending] {
            pending->append(socket->readAll());
            for (int zero = pending->indexOf('\0'); zero >= 0; zero = pending->indexOf('\0')) {
                const QJsonObject request = QJsonDocument::fromJson(pending->left(zero)).object();
                pending->remove(0, zero + 1);
                {
                    QMutexLocker locker(&mutex);
                    received.append(request);
                }
                const QByteArray answer = script(request);
                if (answer == hangUp())
                    return socket->abort();
                socket->write(answer);
            }
        });
    }

    mutable QMutex mutex;
    QVector<QJsonObject> received;
    QPointer<QTcpSocket> latest; // used on the unit's thread only
    LoopbackThread listener;     // last: stops before the members it uses go
};
