#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>

// A loopback listener on a thread of its own, so that a client on the test's
// thread may block while it waits for an answer. Every accepted socket is
// handed to onAccept on that thread, with an object of that thread to parent
// whatever serves it (deleted with the listener).
//
// With mapAddresses the accepted sockets report both of their addresses in the
// IPv4-mapped form ("::ffff:127.0.0.1"), as a unit listening on all addresses
// sees an IPv4 peer, while nothing listens beyond loopback.
class LoopbackThread
{
public:
    using Accept = std::function<void(QTcpSocket* socket, QObject* root)>;

    explicit LoopbackThread(const Accept& onAccept, bool mapAddresses = false)
    {
        thread.setObjectName(QStringLiteral("Loopback unit"));
        root->moveToThread(&thread);
        thread.start();
        run([this, onAccept, mapAddresses] {
            auto* server = new Server(mapAddresses, root);
            QObject::connect(server, &QTcpServer::newConnection, root, [this, server, onAccept] {
                while (QTcpSocket* socket = server->nextPendingConnection())
                    onAccept(socket, root);
            });
            server->listen(QHostAddress::LocalHost, 0);
            serverPort = server->serverPort();
        });
    }
    ~LoopbackThread()
    {
        QObject* doomed = root;
        run([doomed] { delete doomed; });
        thread.quit();
        thread.wait();
    }

    quint16 port() const { return serverPort; }

    // Runs f on the listener's thread and returns when it is done.
    void run(const std::function<void()>& f)
    {
        QMetaObject::invokeMethod(root, f, Qt::BlockingQueuedConnection);
    }

private:
    class MappedSocket : public QTcpSocket
    {
    public:
        using QTcpSocket::QTcpSocket;
        void mapAddresses()
        {
            const QString prefix = QStringLiteral("::ffff:");
            setLocalAddress(QHostAddress(prefix + QHostAddress(localAddress().toIPv4Address()).toString()));
            setPeerAddress(QHostAddress(prefix + QHostAddress(peerAddress().toIPv4Address()).toString()));
        }
    };

    class Server : public QTcpServer
    {
    public:
        Server(bool mapAddresses, QObject* parent) : QTcpServer(parent), mapAddresses(mapAddresses) {}

    protected:
        void incomingConnection(qintptr descriptor) override
        {
            auto* socket = new MappedSocket(this);
            socket->setSocketDescriptor(descriptor);
            if (mapAddresses)
                socket->mapAddresses();
            addPendingConnection(socket);
        }

    private:
        const bool mapAddresses;
    };

    QThread thread;
    QObject* root = new QObject;
    quint16 serverPort = 0;
};
