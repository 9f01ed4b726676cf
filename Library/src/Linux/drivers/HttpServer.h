#pragma once

#include "Linux/drivers/tcp/PeerServer.h"

#include <functional>

class I_HttpClient;
class QTcpSocket;

// Accepts the connections of a unit's diagnostics web server and keeps every
// connection object on one shared thread, "Http Clients". The program's core
// supplies the factory that makes and wires its own HttpClient.
class HttpServer : public PeerServer
{
    Q_OBJECT

public:
    // Called on the server's thread with the accepted socket; the object is
    // moved to the "Http Clients" thread right after.
    using ClientFactory = std::function<I_HttpClient*(QTcpSocket* socket)>;

    // One request head (16 KiB) for each of the connections.
    static PeerServerLimits defaultLimits();

    explicit HttpServer(ClientFactory factory, QObject* parent = nullptr);
    HttpServer(ClientFactory factory, const PeerServerLimits& limits, QObject* parent = nullptr);

protected:
    QObject* adopt(QTcpSocket* socket) override;
    QByteArray busyReply() const override;

private:
    ClientFactory factory;
};
