#pragma once

#include "Linux/drivers/tcp/PeerServer.h"

#include <functional>

class I_JsonClient;
class QTcpSocket;

// Accepts the connections of the JSON command protocol and keeps every
// connection object on one shared thread, "Json Clients". The program's core
// owns it and supplies the factory that makes and wires its own JsonClient.
// The connections share one budget of held bytes.
class JsonServer : public PeerServer
{
    Q_OBJECT

public:
    // Called on the server's thread with the accepted socket; returns the
    // connection object with its request signals already connected. It is
    // moved to the "Json Clients" thread right after.
    using ClientFactory = std::function<I_JsonClient*(QTcpSocket* socket)>;

    explicit JsonServer(ClientFactory factory, QObject* parent = nullptr);
    JsonServer(ClientFactory factory, const PeerServerLimits& limits, QObject* parent = nullptr);

protected:
    QObject* adopt(QTcpSocket* socket) override;
    QByteArray busyReply() const override;

private:
    ClientFactory factory;
};
