#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QThread>

#include <functional>

class I_HttpClient;
class QTcpSocket;

// Accepts the connections of a unit's diagnostics web server and keeps every
// connection object on one shared thread, "Http Clients". The program's core
// owns it, supplies the factory that makes and wires its own HttpClient and
// listens only while the unit's settings allow it.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    // Called on the server's thread with the accepted socket; returns the
    // connection object with its request signals already connected. It is
    // moved to the "Http Clients" thread right after.
    using ClientFactory = std::function<I_HttpClient*(QTcpSocket* socket)>;

    explicit HttpServer(ClientFactory factory, QObject* parent = nullptr);
    // Deletes every connection on its own thread, then ends that thread.
    ~HttpServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops accepting; open connections stay until they end.
    void close() { server.close(); }
    bool isListening() const { return server.isListening(); }
    quint16 serverPort() const { return server.serverPort(); }
    QString errorString() const { return server.errorString(); }

private:
    void acceptConnections();

    ClientFactory factory;
    // A child, so that it moves with its owner to the owner's thread.
    QTcpServer server;
    QThread clientThread;
    // Lives on the client thread and owns the connections there.
    QObject* clientRoot;
};
