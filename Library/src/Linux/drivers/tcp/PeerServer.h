#pragma once

#include "Linux/drivers/tcp/ByteBudget.h"
#include "Linux/drivers/tcp/PeerServerLimits.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

class QSocketNotifier;
class QTcpSocket;

// The listening side of a server whose connection objects all live on one
// thread of their own. A peer past the connection cap is told so and closed.
// When accepting fails (the process is out of descriptors) the listener
// rests and tries again later, longer each time, with one log line for the
// whole episode and one when it accepts again. Qt's own listener would try
// again at once, for as long as the peer waits in the queue: the socket stays
// readable. So QTcpServer only opens and closes the listening socket, and
// accepting is done here.
class PeerServer : public QObject
{
    Q_OBJECT

public:
    PeerServer(const QString& threadName, const PeerServerLimits& limits, QObject* parent = nullptr);
    // Deletes every connection on its own thread, then ends that thread.
    ~PeerServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    void close();
    bool isListening() const { return server.isListening(); }
    quint16 serverPort() const { return server.serverPort(); }
    QString errorString() const { return server.errorString(); }

    // Peers connected now (a connection object that outlives its peer no
    // longer counts).
    int connectionCount() const { return live->load(); }
    // Bytes the connections hold now, counted in the shared budget.
    qint64 heldBytes() const { return sharedBudget->held(); }

protected:
    // Makes the connection object for an accepted socket, still on the
    // server's thread; nullptr refuses the peer. The object is moved to the
    // connections' thread right after.
    virtual QObject* adopt(QTcpSocket* socket) = 0;
    // What a peer past the cap is told before it is closed.
    virtual QByteArray busyReply() const = 0;

    const std::shared_ptr<ByteBudget>& budget() const { return sharedBudget; }

private:
    void acceptConnections();
    void acceptFailed(int error);
    void adoptSocket(qintptr descriptor);
    void turnAway(QTcpSocket* socket);
    void count(QObject* client, QTcpSocket* socket);

    const PeerServerLimits limits;
    const std::shared_ptr<ByteBudget> sharedBudget;
    const std::shared_ptr<std::atomic<int>> live = std::make_shared<std::atomic<int>>(0);
    // Children, so that they move with their owner: a program's core builds
    // the server before it moves to its own thread and listens from there.
    QTcpServer server;
    QSocketNotifier* pending = nullptr;
    QTimer acceptRetry;
    int failedAccepts = 0;
    bool atCap = false;
    QThread clientThread;
    // Lives on the client thread and owns the connections there.
    QObject* clientRoot;
};
