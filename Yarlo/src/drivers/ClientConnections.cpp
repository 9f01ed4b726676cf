/*
 * Runs two servers, made on demand, whose factories come back here for each accepted socket: the
 * client is built, given the owner's wiring, then passed to attach(), which counts it and ties it
 * to disconnectRequested. Orders to clients travel as that signal, since they live on other
 * threads; their destruction comes back as a signal too, so the counts change on this object's
 * thread. Record updates go to static functions of the client classes, once per kind and not per
 * connection.
 */
#include "ClientConnections.h"

#include "Common/drivers/ThreadedWorker.h"
#include "Linux/drivers/HttpServer.h"
#include "Linux/drivers/JsonServer.h"
#include "drivers/HttpClient.h"
#include "drivers/JsonClient.h"

#include <QDebug>
#include <QTcpSocket>

ClientConnections::ClientConnections(JsonWiring jsonWiring, HttpWiring httpWiring, QObject* parent)
    : QObject(parent), jsonWiring(std::move(jsonWiring)), httpWiring(std::move(httpWiring))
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
    if (!jsonServer)
        jsonServer = new JsonServer([this](QTcpSocket* socket) { return newJsonClient(socket); });
    // An open server keeps its port: asking for another one here changes nothing and still gives
    // true.
    if (jsonServer->isListening())
        return true;
    const bool listening = jsonServer->listen(QHostAddress::Any, port);
    if (!listening)
        qWarning() << Q_FUNC_INFO << "JSON server cannot listen on port" << port << jsonServer->errorString();
    return listening;
}

bool ClientConnections::setHttpListening(bool listening, quint16 port)
{
    // The result is whether the server is open afterwards, so false here means closed as asked,
    // not failed. The object stays for the next opening.
    if (!listening) {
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
    // Zero stands for not listening. After a listen on port 0, where Qt picks a free port, this
    // gives the one picked.
    return isJsonListening() ? jsonServer->serverPort() : 0;
}

quint16 ClientConnections::httpServerPort() const
{
    return isHttpListening() ? httpServer->serverPort() : 0;
}

template <typename Client>
void ClientConnections::attach(Client* client, qint32& count, bool& pinned)
{
    ++count;
    // The context object is this, so the lambda runs on this object's thread even though the
    // client dies on its own. count refers to jsonCount or httpCount, members that last as long as
    // the connection does.
    connect(client, &QObject::destroyed, this, [this, &count] {
        --count;
        countsChanged();
    });
    // Runs on the client's own thread, so a client that is gone is never touched.
    connect(this, &ClientConnections::disconnectRequested, client, [client](quint32 localIpv4, bool anyAddress) {
        if (anyAddress || client->localIpv4() == localIpv4)
            client->disconnectFromHost();
    });
    // One pin per kind is enough, because all its connections share one thread.
    if (!pinned) {
        // Posted now, run once the client is on the shared thread: it runs on
        // core 0 with the window, not on the core's core 1.
        QMetaObject::invokeMethod(client, [] { ThreadedWorker::setAffinity(0); }, Qt::QueuedConnection);
        pinned = true;
    }
    countsChanged();
}

JsonClient* ClientConnections::newJsonClient(QTcpSocket* socket)
{
    auto* client = new JsonClient(socket, jsonSettings);
    // The wiring is optional; an empty std::function would throw when called.
    if (jsonWiring)
        jsonWiring(client);
    attach(client, jsonCount, jsonThreadPinned);
    return client;
}

HttpClient* ClientConnections::newHttpClient(QTcpSocket* socket)
{
    auto* client = new HttpClient(socket, httpDeleteDelayMs);
    if (httpWiring)
        httpWiring(client);
    attach(client, httpCount, httpThreadPinned);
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
    // Closing the servers stops new connections, so those already open need this. The address is
    // ignored when the flag is true.
    emit disconnectRequested(0, true);
}

void ClientConnections::disconnectClientsOn(quint32 localIpv4)
{
    emit disconnectRequested(localIpv4, false);
}

void ClientConnections::systemStatusUpdated(const YarloStatus& status)
{
    JsonClient::systemStatusUpdated(status);
    HttpClient::systemStatusUpdated(status);
}

void ClientConnections::userPrefUpdated(const YarloPreferences& prefs)
{
    JsonClient::userPrefUpdated(prefs);
    HttpClient::userPrefUpdated(prefs);
}

void ClientConnections::configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig)
{
    JsonClient::configUpdated(config, fixedConfig);
    HttpClient::configUpdated(config, fixedConfig);
}
