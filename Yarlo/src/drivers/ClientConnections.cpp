#include "ClientConnections.h"

#include "Common/drivers/ThreadedWorker.h"
#include "Linux/drivers/HttpServer.h"
#include "Linux/drivers/JsonServer.h"
#include "drivers/HttpClient.h"
#include "drivers/JsonClient.h"

#include <QDebug>
#include <QTcpSocket>
#include <QThread>

ClientConnections::ClientConnections(JsonWiring jsonWiring, HttpWiring httpWiring, QObject* parent)
    : QObject(parent), jsonWiring(std::move(jsonWiring)), httpWiring(std::move(httpWiring))
{
}

ClientConnections::~ClientConnections()
{
    // The servers delete their connections and mirrors on the clients' threads.
    delete jsonServer;
    delete httpServer;
}

quint16 ClientConnections::httpPortArgument(const QStringList& arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--http-port"));
    bool ok = false;
    const uint port = at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toUInt(&ok) : 0;
    return ok && port > 0 && port <= 65535 ? quint16(port) : defaultHttpPort;
}

// The clients' thread is pinned to processor core 0, where the window runs,
// not to the core's.
static void pinToCoreZero(QObject* anyOnThread)
{
    QMetaObject::invokeMethod(anyOnThread, [] { ThreadedWorker::setAffinity(0); });
}

bool ClientConnections::listenJson(quint16 port)
{
    if (!jsonServer) {
        jsonServer = new JsonServer([this](QTcpSocket* socket) { return newJsonClient(socket); });
        auto* mirror = new JsonClient(new QTcpSocket);
        primeMirror(mirror);
        jsonServer->adopt(mirror);
        jsonMirror = mirror;
        pinToCoreZero(mirror);
    }
    if (jsonServer->isListening())
        return true;
    const bool listening = jsonServer->listen(QHostAddress::Any, port);
    if (!listening)
        qWarning() << Q_FUNC_INFO << "JSON server cannot listen on port" << port << jsonServer->errorString();
    return listening;
}

bool ClientConnections::setHttpListening(bool listening, quint16 port)
{
    if (!listening) {
        if (httpServer)
            httpServer->close();
        return false;
    }
    if (!httpServer) {
        httpServer = new HttpServer([this](QTcpSocket* socket) { return newHttpClient(socket); });
        auto* mirror = new HttpClient(new QTcpSocket);
        primeMirror(mirror);
        httpServer->adopt(mirror);
        httpMirror = mirror;
        pinToCoreZero(mirror);
    }
    if (httpServer->isListening())
        return true;
    const bool opened = httpServer->listen(QHostAddress::Any, port);
    if (!opened)
        qWarning() << Q_FUNC_INFO << "HTTP server cannot listen on port" << port;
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

JsonClient* ClientConnections::newJsonClient(QTcpSocket* socket)
{
    auto* client = new JsonClient(socket, jsonSettings);
    jsonClients.append(client);
    connect(client, &QObject::destroyed, this, &ClientConnections::dropped);
    if (jsonWiring)
        jsonWiring(client);
    emit clientCountsChanged(jsonClientCount(), httpClientCount());
    return client;
}

HttpClient* ClientConnections::newHttpClient(QTcpSocket* socket)
{
    auto* client = new HttpClient(socket, httpDeleteDelayMs);
    httpClients.append(client);
    connect(client, &QObject::destroyed, this, &ClientConnections::dropped);
    if (httpWiring)
        httpWiring(client);
    emit clientCountsChanged(jsonClientCount(), httpClientCount());
    return client;
}

void ClientConnections::dropped()
{
    jsonClients.removeAll(QPointer<JsonClient>());
    httpClients.removeAll(QPointer<HttpClient>());
    emit clientCountsChanged(jsonClientCount(), httpClientCount());
}

template <typename Client>
void ClientConnections::forEachClient(const QList<QPointer<Client>>& clients, QObject* mirror,
                                      const std::function<void(Client*)>& action) const
{
    if (!mirror)
        return;
    QMetaObject::invokeMethod(mirror, [clients, action] {
        for (const QPointer<Client>& client : clients) {
            if (client)
                action(client);
        }
    });
}

void ClientConnections::closeAll()
{
    if (jsonServer)
        jsonServer->close();
    if (httpServer)
        httpServer->close();
    forEachClient<JsonClient>(jsonClients, jsonMirror, [](JsonClient* client) { client->disconnectFromHost(); });
    forEachClient<HttpClient>(httpClients, httpMirror, [](HttpClient* client) { client->disconnectFromHost(); });
    jsonClients.clear();
    httpClients.clear();
}

void ClientConnections::disconnectClientsOn(quint32 localIpv4)
{
    forEachClient<JsonClient>(jsonClients, jsonMirror, [localIpv4](JsonClient* client) {
        if (client->localIpv4() == localIpv4)
            client->disconnectFromHost();
    });
    forEachClient<HttpClient>(httpClients, httpMirror, [localIpv4](HttpClient* client) {
        if (client->getHostIp().toInt() == localIpv4)
            client->disconnectFromHost();
    });
}

template <typename Mirror>
void ClientConnections::primeMirror(Mirror* mirror) const
{
    mirror->systemStatusUpdated(status);
    mirror->userPrefUpdated(prefs);
    mirror->configUpdated(config, fixedConfig);
}

template <typename Update>
void ClientConnections::toMirrors(const Update& update) const
{
    if (JsonClient* mirror = jsonMirror.data())
        QMetaObject::invokeMethod(mirror, [mirror, update] { update(mirror); });
    if (HttpClient* mirror = httpMirror.data())
        QMetaObject::invokeMethod(mirror, [mirror, update] { update(mirror); });
}

void ClientConnections::systemStatusUpdated(const YarloStatus& nStatus)
{
    status = nStatus;
    toMirrors([nStatus](auto* mirror) { mirror->systemStatusUpdated(nStatus); });
}

void ClientConnections::userPrefUpdated(const YarloPreferences& nPrefs)
{
    prefs = nPrefs;
    toMirrors([nPrefs](auto* mirror) { mirror->userPrefUpdated(nPrefs); });
}

void ClientConnections::configUpdated(const YarloConfig& nConfig, const YarloFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
    toMirrors([nConfig, nFixedConfig](auto* mirror) { mirror->configUpdated(nConfig, nFixedConfig); });
}
