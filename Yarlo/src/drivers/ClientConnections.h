#pragma once

#include "Linux/drivers/JsonClientSettings.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <QObject>
#include <QStringList>

#include <functional>

class HttpClient;
class HttpServer;
class JsonClient;
class JsonServer;
class QTcpSocket;

// The console's remote clients as the core sees them: the JSON command server
// and the HTTP diagnostics server, each with the thread its connections share
// ("Json Clients", "Http Clients", pinned to processor core 0), the core's
// records that all connections of a kind answer from, and the count of the
// live connections. The core owns it and lives on its thread; it wires each
// new connection's requests through the functions it gives, and takes the
// counts into its status. A server and its thread are made when it first
// listens.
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

    // On all addresses; a failure is logged and given.
    bool listenJson(quint16 port = jsonPort);
    // Opens or closes the HTTP server; connections already open stay until
    // they end, and a second opening listens only once.
    bool setHttpListening(bool listening, quint16 port = defaultHttpPort);
    bool isJsonListening() const;
    bool isHttpListening() const;
    quint16 jsonServerPort() const;
    quint16 httpServerPort() const;

    qint32 jsonClientCount() const { return jsonCount; }
    qint32 httpClientCount() const { return httpCount; }

    // Stops both servers and asks every client to disconnect.
    void closeAll();
    // Asks the clients connected through that local IPv4 address to disconnect.
    void disconnectClientsOn(quint32 localIpv4);

public slots:
    // The core's broadcasts: what the connections answer from.
    void systemStatusUpdated(const YarloStatus& status);
    void userPrefUpdated(const YarloPreferences& prefs);
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig);

signals:
    // A connection came or went: the counts for the next status broadcast.
    void clientCountsChanged(qint32 jsonClients, qint32 httpClients);
    // To every client of both kinds, on its own thread.
    void disconnectRequested(quint32 localIpv4, bool anyAddress);

private:
    JsonClient* newJsonClient(QTcpSocket* socket);
    HttpClient* newHttpClient(QTcpSocket* socket);
    // What every new connection of either kind gets: its count, its
    // disconnection, and its thread pinned the first time.
    template <typename Client>
    void attach(Client* client, qint32& count, bool& pinned);
    void countsChanged();

    JsonWiring jsonWiring;
    HttpWiring httpWiring;
    JsonClientSettings jsonSettings;
    int httpDeleteDelayMs = 5000;
    JsonServer* jsonServer = nullptr;
    HttpServer* httpServer = nullptr;
    qint32 jsonCount = 0;
    qint32 httpCount = 0;
    bool jsonThreadPinned = false;
    bool httpThreadPinned = false;
};
