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

    // Moves an object that serves all connections to their thread; it is
    // deleted there with them.
    void adopt(QObject* object);

private:
    void acceptConnections();

    ClientFactory factory;
    QTcpServer server;
    QThread clientThread;
    // Lives on the client thread and owns the connections there.
    QObject* clientRoot;
};
