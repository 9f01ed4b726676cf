#include "HttpServer.h"

#include "Linux/drivers/I_HttpClient.h"

PeerServerLimits HttpServer::defaultLimits()
{
    PeerServerLimits limits;
    limits.maxBufferedBytes = qint64(limits.maxConnections) * I_HttpClient::MaxRequestSize;
    return limits;
}

HttpServer::HttpServer(ClientFactory factory, QObject* parent)
    : HttpServer(std::move(factory), defaultLimits(), parent)
{
}

HttpServer::HttpServer(ClientFactory factory, const PeerServerLimits& limits, QObject* parent)
    : PeerServer(QStringLiteral("Http Clients"), limits, parent), factory(std::move(factory))
{
}

QObject* HttpServer::adopt(QTcpSocket* socket)
{
    I_HttpClient* client = factory(socket);
    if (client)
        client->shareBudget(budget());
    return client;
}

QByteArray HttpServer::busyReply() const
{
    return QByteArrayLiteral("HTTP/1.0 503 Service Unavailable\r\n\r\n");
}
