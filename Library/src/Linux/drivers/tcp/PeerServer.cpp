/*
 * Accepts connections directly with accept4 when the listening socket turns readable, and hands
 * them to one thread that the connections share. The accept loop passes each descriptor on to be
 * wrapped in a socket, which is either turned away at the cap or given to the subclass, counted
 * and moved to that thread. A failed accept silences the notifier until a timer enables it again.
 * The live count is atomic because it rises on the server's thread and falls on the connections'
 * thread.
 */
#include "PeerServer.h"

#include <QDebug>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int maxRetryFactor = 16;
// A turned-away peer that reads nothing is not waited for longer.
constexpr int turnAwayMs = 1000;
}

PeerServer::PeerServer(const QString& threadName, const PeerServerLimits& limits, QObject* parent)
    : QObject(parent),
      limits(limits),
      sharedBudget(std::make_shared<ByteBudget>(limits.maxBufferedBytes)),
      server(this),
      acceptRetry(this),
      clientRoot(new QObject)
{
    clientThread.setObjectName(threadName);
    // The root has no parent because Qt refuses to move an object that has one.
    clientRoot->moveToThread(&clientThread);
    clientThread.start();
    acceptRetry.setSingleShot(true);
    connect(&acceptRetry, &QTimer::timeout, this, [this] {
        if (pending)
            pending->setEnabled(true);
    });
}

PeerServer::~PeerServer()
{
    close();
    QObject* root = clientRoot;
    // Blocks until the root and its children are deleted on their own thread. That thread's event
    // loop must still be running, so quit comes afterwards, and this destructor must not run on
    // that thread, or it would wait for itself.
    QMetaObject::invokeMethod(root, [root] { delete root; }, Qt::BlockingQueuedConnection);
    clientThread.quit();
    clientThread.wait();
}

bool PeerServer::listen(const QHostAddress& address, quint16 port)
{
    close();
    if (!server.listen(address, port))
        return false;
    // Stops QTcpServer's own notifier, which would otherwise accept peers before acceptConnections
    // could.
    server.pauseAccepting();
    pending = new QSocketNotifier(server.socketDescriptor(), QSocketNotifier::Read, this);
    connect(pending, &QSocketNotifier::activated, this, &PeerServer::acceptConnections);
    return true;
}

void PeerServer::close()
{
    acceptRetry.stop();
    delete pending;
    pending = nullptr;
    server.close();
}

void PeerServer::acceptConnections()
{
    // Qt makes the listening socket non-blocking, so an empty queue ends the loop with EAGAIN. An
    // interrupted call or a peer that gave up early says nothing about the next one, so the loop
    // goes on.
    for (;;) {
        const int descriptor = ::accept4(static_cast<int>(server.socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor >= 0) {
            adoptSocket(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            acceptFailed(errno);
        return;
    }
}

// Out of descriptors, the peer stays in the listen queue and the socket
// readable: accepting rests instead of failing again at once.
void PeerServer::acceptFailed(int error)
{
    if (failedAccepts == 0)
        qWarning().noquote() << Q_FUNC_INFO << clientThread.objectName() << "cannot accept connections:"
                             << qt_error_string(error) << "- resting from" << limits.acceptRetryMs << "ms on";
    // With the default 100 ms the rests are 100, 200, 400, 800 and then 1600 ms. Limiting the
    // shift to 4 also keeps it from overflowing during a long episode.
    const int factor = 1 << qMin(failedAccepts, 4);
    ++failedAccepts;
    pending->setEnabled(false);
    acceptRetry.start(limits.acceptRetryMs * qMin(factor, maxRetryFactor));
}

void PeerServer::adoptSocket(qintptr descriptor)
{
    if (failedAccepts > 0) {
        qInfo().noquote() << Q_FUNC_INFO << clientThread.objectName() << "accepting connections again after"
                          << failedAccepts << "failed attempts";
        failedAccepts = 0;
    }
    auto* socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        delete socket;
        return;
    }
    // Only this thread raises the count, so it can't pass the cap between this check and count().
    if (live->load() >= limits.maxConnections)
        return turnAway(socket);
    atCap = false;
    QObject* client = adopt(socket);
    if (!client) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Connected before the move, since afterwards the peer could disconnect on the other thread
    // before the count was watching.
    count(client, socket);
    client->setParent(nullptr);
    client->moveToThread(&clientThread);
    // Adopted on its own thread, where the root's other children come and go.
    QPointer<QObject> adopted(client);
    QObject* root = clientRoot;
    // The client may be gone by the time this runs, which leaves the QPointer null.
    QMetaObject::invokeMethod(root, [adopted, root] {
        if (adopted)
            adopted->setParent(root);
    });
}

void PeerServer::turnAway(QTcpSocket* socket)
{
    if (!atCap)
        qWarning().noquote() << Q_FUNC_INFO << clientThread.objectName() << "has" << limits.maxConnections
                             << "connections; turning peers away";
    atCap = true;
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The socket is the timer's context, so if it is deleted first the callback never runs.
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
    // Both signals share this flag, and only the first to clear it subtracts: a disconnect takes
    // the count from 1 to 0, and the later destruction leaves it there.
    const auto counted = std::make_shared<std::atomic<bool>>(true);
    const std::shared_ptr<std::atomic<int>> connections = live;
    const auto release = [counted, connections] {
        if (counted->exchange(false))
            connections->fetch_sub(1);
    };
    connect(socket, &QTcpSocket::disconnected, release);
    connect(client, &QObject::destroyed, release);
}
