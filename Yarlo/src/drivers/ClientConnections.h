#pragma once

#include "Linux/drivers/JsonClientSettings.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class HttpClient;
class HttpServer;
class JsonClient;
class JsonServer;
class QTcpSocket;

// The console's remote clients as the core sees them: the JSON command server
// and the HTTP diagnostics server, one shared thread per kind ("Json
// Clients", "Http Clients") with one mirror client that keeps the core's
// records for all connections of its kind, and the live connections with
// their count. The core owns it and lives on its thread; it wires each new
// connection's requests through the functions it gives, and puts the counts
// into its status. A server and its thread are made when it first listens.
class ClientConnections : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 jsonPort = 1235;
    static constexpr quint16 defaultHttpPort = 80;

    using JsonWiring = std::function<void(JsonClient* client)>;
    using HttpWiring = std::function<void(HttpClient* client)>;

    ClientConnections(JsonWiring jsonWiring, HttpWiring httpWiring, QObject* parent = nullptr);
    ~ClientConnections() override;

    // For connections accepted from now on; the defaults serve the instrument.
    void setJsonClientSettings(const JsonClientSettings& settings) { jsonSettings = settings; }
    void setHttpDeleteDelay(int ms) { httpDeleteDelayMs = ms; }

    // "--http-port N" on the program's command line; 80 without it.
    static quint16 httpPortArgument(const QStringList& arguments);

    // On all addresses; a failure is logged and given.
    bool listenJson(quint16 port = jsonPort);
    // Opens or closes the HTTP server; connections already open stay until
    // they end, and a second opening listens only once.
    bool setHttpListening(bool listening, quint16 port = defaultHttpPort);
    bool isJsonListening() const;
    bool isHttpListening() const;
    quint16 jsonServerPort() const;
    quint16 httpServerPort() const;

    qint32 jsonClientCount() const { return jsonClients.size(); }
    qint32 httpClientCount() const { return httpClients.size(); }

    // Stops both servers and asks every client, JSON first, to disconnect.
    void closeAll();
    // Asks the clients connected through that local IPv4 address to disconnect.
    void disconnectClientsOn(quint32 localIpv4);

public slots:
    // The core's broadcasts, for the mirrors.
    void systemStatusUpdated(const YarloStatus& status);
    void userPrefUpdated(const YarloPreferences& prefs);
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig);

signals:
    // A connection came or went: the counts for the next status broadcast.
    void clientCountsChanged(qint32 jsonClients, qint32 httpClients);

private:
    JsonClient* newJsonClient(QTcpSocket* socket);
    HttpClient* newHttpClient(QTcpSocket* socket);
    // A client was destroyed: the lists keep the live ones.
    void dropped();
    // Runs on the clients' thread of the kind, for each client still there.
    template <typename Client>
    void forEachClient(const QList<QPointer<Client>>& clients, QObject* mirror,
                       const std::function<void(Client*)>& action) const;
    template <typename Mirror>
    void primeMirror(Mirror* mirror) const;
    // Runs the update on each mirror's own thread.
    template <typename Update>
    void toMirrors(const Update& update) const;

    JsonWiring jsonWiring;
    HttpWiring httpWiring;
    JsonClientSettings jsonSettings;
    int httpDeleteDelayMs = 5000;
    JsonServer* jsonServer = nullptr;
    HttpServer* httpServer = nullptr;
    QPointer<JsonClient> jsonMirror;
    QPointer<HttpClient> httpMirror;
    // Live connections in order of arrival. A client deletes itself on its
    // own thread, so only that thread dereferences these; the core's thread
    // only counts the ones not yet gone.
    QList<QPointer<JsonClient>> jsonClients;
    QList<QPointer<HttpClient>> httpClients;
    YarloStatus status;
    YarloPreferences prefs;
    YarloConfig config;
    YarloFixedConfig fixedConfig;
};
