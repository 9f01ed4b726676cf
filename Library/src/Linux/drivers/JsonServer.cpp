/*
 * Makes the connection object for an accepted socket through the factory, and builds the reply
 * that says the server is busy.
 */
#include "JsonServer.h"

#include "Linux/drivers/I_JsonClient.h"

#include <QJsonDocument>
#include <QJsonObject>

JsonServer::JsonServer(ClientFactory factory, QObject* parent)
    : JsonServer(std::move(factory), PeerServerLimits(), parent)
{
}

JsonServer::JsonServer(ClientFactory factory, const PeerServerLimits& limits, QObject* parent)
    : PeerServer(QStringLiteral("Json Clients"), limits, parent), factory(std::move(factory))
{
}

QObject* JsonServer::adopt(QTcpSocket* socket)
{
    I_JsonClient* client = factory(socket);
    // A null from the factory is returned as it is; a client gets the shared budget before it is
    // handed over.
    if (client)
        client->shareBudget(budget());
    return client;
}

// A status reply without uuid, as to a request whose uuid is unknown.
QByteArray JsonServer::busyReply() const
{
    const QJsonObject reply{{QStringLiteral("uuid"), QString()},
                            {QStringLiteral("errorCode"), int(ERR_BUSY)},
                            {QStringLiteral("errorString"), QStringLiteral("Busy: too many connections")}};
    // The zero byte ends the frame. Compact JSON holds none itself, since control characters in
    // strings are escaped.
    return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\0';
}
