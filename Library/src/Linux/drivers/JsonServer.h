#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QThread>

#include <functional>

class I_JsonClient;
class QTcpSocket;

// Accepts the connections of the JSON command protocol and keeps every
// connection object on one shared thread, "Json Clients". The program's core
// owns it and supplies the factory that makes and wires its own JsonClient.
class JsonServer : public QObject
{
    Q_OBJECT

public:
    // Called on the server's thread with the accepted socket; returns the
    // connection object with its request signals already connected. It is
    // moved to the "Json Clients" thread right after.
    using ClientFactory = std::function<I_JsonClient*(QTcpSocket* socket)>;

    explicit JsonServer(ClientFactory factory, QObject* parent = nullptr);
    // Deletes every connection on its own thread, then ends that thread.
    ~JsonServer() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops accepting; open connections stay until they end.
    void close() { server.close(); }
    bool isListening() const { return server.isListening(); }
    quint16 serverPort() const { return server.serverPort(); }
    QString errorString() const { return server.errorString(); }

private:
    void acceptConnections();

    ClientFactory factory;
    // A child, so that it moves with its owner: a program's core builds the
    // server before it moves to its own thread and listens from there.
    QTcpServer server;
    QThread clientThread;
    // Lives on the client thread and owns the connections there.
    QObject* clientRoot;
};
