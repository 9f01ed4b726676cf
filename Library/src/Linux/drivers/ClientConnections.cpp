#include "Linux/drivers/ClientConnections.h"

#include "Linux/drivers/HttpServer.h"
#include "Linux/drivers/I_HttpClient.h"
#include "Linux/drivers/I_JsonClient.h"
#include "Linux/drivers/JsonServer.h"
#include "Linux/drivers/ProcessorPlacement.h"

#include <QDebug>
#include <QTcpSocket>

#include <memory>

namespace {
quint32 localIpv4Of(const I_JsonClient* client)
{
    return client->localIpv4();
}

quint32 localIpv4Of(const I_HttpClient* client)
{
    return client->getHostIp().toInt();
}
}

ClientConnections::ClientConnections(JsonClientFactory makeJsonClient, HttpClientFactory makeHttpClient,
                                     QObject* parent)
    : QObject(parent), makeJsonClient(std::move(makeJsonClient)), makeHttpClient(std::move(makeHttpClient))
{
}

ClientConnections::~ClientConnections()
{
    // The servers delete their connections on the clients' threads.
    delete jsonServer;
    delete httpServer;
}

bool ClientConnections::listenJson(quint16 port)
{
    if (!makeJsonClient)
        return false;
    if (!jsonServer)
        jsonServer = new JsonServer([this](QTcpSocket* socket) { return newJsonClient(socket); });
    if (jsonServer->isListening())
        return true;
    const bool listening = jsonServer->listen(QHostAddress::Any, port);
    if (!listening)
        qWarning() << Q_FUNC_INFO << "JSON server cannot listen on port" << port << jsonServer->errorString();
    return listening;
}

bool ClientConnections::setHttpListening(bool listening, quint16 port)
{
    if (!listening || !makeHttpClient) {
        if (httpServer)
            httpServer->close();
        return false;
    }
    if (!httpServer)
        httpServer = new HttpServer([this](QTcpSocket* socket) { return newHttpClient(socket); });
    if (httpServer->isListening())
        return true;
    const bool opened = httpServer->listen(QHostAddress::Any, port);
    if (!opened)
        qWarning() << Q_FUNC_INFO << "HTTP server cannot listen on port" << port << httpServer->errorString();
    return opened;
}

bool ClientConnections::isJsonListening() const
{
    return jsonServer && jsonServer->isListening();
}

bool ClientConnections::isHttpListening() const
{
    return httpServer && httpServer->isListening();
}

quint16 ClientConnections::jsonServerPort() const
{
    return isJsonListening() ? jsonServer->serverPort() : 0;
}

quint16 ClientConnections::httpServerPort() const
{
    return isHttpListening() ? httpServer->serverPort() : 0;
}

template <typename Client>
void ClientConnections::attach(Client* client, QTcpSocket* socket, qint32& count, bool& placed)
{
    // Open connections count: the object outlives its peer for a while, and
    // its socket may go with it; whichever ends first ends the count, once.
    ++count;
    const auto counted = std::make_shared<bool>(true);
    const auto release = [this, &count, counted] {
        if (!*counted)
            return;
        *counted = false;
        --count;
        countsChanged();
    };
    connect(socket, &QTcpSocket::disconnected, this, release);
    connect(client, &QObject::destroyed, this, release);
    // Runs on the client's own thread, so a client that is gone is never touched.
    connect(this, &ClientConnections::disconnectRequested, client, [client](quint32 localIpv4, bool anyAddress) {
        if (anyAddress || localIpv4Of(client) == localIpv4)
            client->disconnectFromHost();
    });
    if (!placed) {
        // Posted now, run once the client is on the shared thread.
        const int core = clientThreadCore;
        QMetaObject::invokeMethod(client, [core] { ProcessorPlacement::place(core); }, Qt::QueuedConnection);
        placed = true;
    }
    countsChanged();
}

I_JsonClient* ClientConnections::newJsonClient(QTcpSocket* socket)
{
    I_JsonClient* client = makeJsonClient(socket, jsonSettings);
    if (sharedRows)
        sharedRows(client);
    attach(client, socket, jsonCount, jsonThreadPlaced);
    return client;
}

I_HttpClient* ClientConnections::newHttpClient(QTcpSocket* socket)
{
    I_HttpClient* client = makeHttpClient(socket, httpDeleteDelayMs);
    attach(client, socket, httpCount, httpThreadPlaced);
    return client;
}

void ClientConnections::countsChanged()
{
    emit clientCountsChanged(jsonCount, httpCount);
}

void ClientConnections::closeAll()
{
    if (jsonServer)
        jsonServer->close();
    if (httpServer)
        httpServer->close();
    emit disconnectRequested(0, true);
}

void ClientConnections::disconnectClientsOn(quint32 localIpv4)
{
    emit disconnectRequested(localIpv4, false);
}
