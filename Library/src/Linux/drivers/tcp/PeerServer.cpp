#include "PeerServer.h"

#include <QDebug>
#include <QPointer>
#include <QTcpSocket>

namespace {
constexpr int maxRetryFactor = 16;
// A turned-away peer that reads nothing is not waited for longer.
constexpr int turnAwayMs = 1000;
}

PeerServer::PeerServer(const QString& threadName, const PeerServerLimits& limits, QObject* parent)
    : QObject(parent),
      limits(limits),
      sharedBudget(std::make_shared<ByteBudget>(limits.maxBufferedBytes)),
      clientRoot(new QObject)
{
    clientThread.setObjectName(threadName);
    clientRoot->moveToThread(&clientThread);
    clientThread.start();
    acceptRetry.setSingleShot(true);
    connect(&server, &QTcpServer::newConnection, this, &PeerServer::acceptConnections);
    connect(&server, &QTcpServer::acceptError, this, &PeerServer::acceptFailed);
    connect(&acceptRetry, &QTimer::timeout, &server, &QTcpServer::resumeAccepting);
}

PeerServer::~PeerServer()
{
    server.close();
    QObject* root = clientRoot;
    QMetaObject::invokeMethod(root, [root] { delete root; }, Qt::BlockingQueuedConnection);
    clientThread.quit();
    clientThread.wait();
}

bool PeerServer::listen(const QHostAddress& address, quint16 port)
{
    return server.listen(address, port);
}

void PeerServer::close()
{
    acceptRetry.stop();
    server.close();
}

void PeerServer::acceptFailed(QAbstractSocket::SocketError)
{
    // Qt has paused accepting; the listening socket stays readable, and
    // taking it up at once would fail again at once.
    if (failedAccepts == 0)
        qWarning().noquote() << Q_FUNC_INFO << clientThread.objectName() << "cannot accept connections:"
                             << server.errorString() << "- retrying from" << limits.acceptRetryMs << "ms on";
    const int factor = 1 << qMin(failedAccepts, 4);
    ++failedAccepts;
    acceptRetry.start(limits.acceptRetryMs * qMin(factor, maxRetryFactor));
}

void PeerServer::acceptConnections()
{
    if (failedAccepts > 0) {
        qInfo().noquote() << Q_FUNC_INFO << clientThread.objectName() << "accepting connections again after"
                          << failedAccepts << "failed attempts";
        failedAccepts = 0;
    }
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        if (live->load() >= limits.maxConnections) {
            turnAway(socket);
            continue;
        }
        atCap = false;
        QObject* client = adopt(socket);
        if (!client) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        count(client, socket);
        client->setParent(nullptr);
        client->moveToThread(&clientThread);
        // Adopted on its own thread, where the root's other children come and go.
        QPointer<QObject> adopted(client);
        QObject* root = clientRoot;
        QMetaObject::invokeMethod(root, [adopted, root] {
            if (adopted)
                adopted->setParent(root);
        });
    }
}

void PeerServer::turnAway(QTcpSocket* socket)
{
    if (!atCap)
        qWarning().noquote() << Q_FUNC_INFO << clientThread.objectName() << "has" << limits.maxConnections
                             << "connections; turning peers away";
    atCap = true;
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(turnAwayMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->write(busyReply());
    socket->disconnectFromHost();
}

// A connection counts from its acceptance until its peer is gone or its
// object is, whichever comes first; both are told on the connections' thread.
void PeerServer::count(QObject* client, QTcpSocket* socket)
{
    live->fetch_add(1);
    const auto counted = std::make_shared<std::atomic<bool>>(true);
    const std::shared_ptr<std::atomic<int>> connections = live;
    const auto release = [counted, connections] {
        if (counted->exchange(false))
            connections->fetch_sub(1);
    };
    connect(socket, &QTcpSocket::disconnected, release);
    connect(client, &QObject::destroyed, release);
}
