#pragma once

#include "Common/drivers/HandshakeDigest.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUuid>

// The client end of a JSON command connection for tests: frames out, frames
// in, waiting by spinning the event loop so that a server on the same thread
// keeps running.
class JsonTestPeer
{
public:
    explicit JsonTestPeer(quint16 port, const QHostAddress& host = QHostAddress::LocalHost)
    {
        // Waiting in the event loop lets a listener on this thread accept.
        QSignalSpy connected(&socket, &QTcpSocket::connected);
        socket.connectToHost(host, port);
        if (socket.state() != QAbstractSocket::ConnectedState)
            connected.wait(5000);
    }

    bool isConnected() const { return socket.state() == QAbstractSocket::ConnectedState; }

    static QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    void sendRaw(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    void send(const QJsonObject& frame) { sendRaw(QJsonDocument(frame).toJson(QJsonDocument::Compact) + '\0'); }

    // The next reply frame, or an empty object when none came in time or the
    // frame was not a JSON object.
    QJsonObject next(int timeoutMs = 5000)
    {
        while (received.indexOf('\0') < 0) {
            if (socket.bytesAvailable() == 0) {
                QSignalSpy spy(&socket, &QTcpSocket::readyRead);
                if (!spy.wait(timeoutMs))
                    return QJsonObject();
            }
            received.append(socket.readAll());
        }
        const int zero = received.indexOf('\0');
        const QByteArray frame = received.left(zero);
        received.remove(0, zero + 1);
        return QJsonDocument::fromJson(frame).object();
    }

    // Sends the request with a fresh uuid (unless it has one) and returns the reply.
    QJsonObject request(QJsonObject frame)
    {
        if (!frame.contains(QStringLiteral("uuid")))
            frame.insert(QStringLiteral("uuid"), newUuid());
        send(frame);
        return next();
    }

    // Gains elevated access with a digest built as a client does; true when
    // the unit granted it.
    bool elevate()
    {
        const QString uuid = newUuid();
        const QJsonObject start = request({{"uuid", uuid}, {"command", "elevateAccess"}, {"type", "start"}});
        const QString digest = HandshakeDigest::elevatedAccess(uuid, socket.localAddress().toString(),
                                                               start.value("data").toString(),
                                                               socket.peerAddress().toString());
        const QJsonObject reply = request({{"command", "elevateAccess"}, {"type", "response"}, {"data", digest}});
        return reply.value("errorCode").toInt(-1) == 0;
    }

    bool waitForDisconnected(int timeoutMs = 5000)
    {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        QSignalSpy spy(&socket, &QTcpSocket::disconnected);
        return spy.wait(timeoutMs);
    }

    QTcpSocket socket;
    QByteArray received;
};
