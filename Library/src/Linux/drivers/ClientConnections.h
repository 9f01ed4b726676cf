#pragma once

#include "Linux/drivers/JsonClientSettings.h"
#include "Linux/drivers/SharedClientRows.h"

#include <QObject>
#include <QStringList>

#include <functional>

class HttpServer;
class I_HttpClient;
class I_JsonClient;
class JsonServer;
class QTcpSocket;

// A program's remote clients as its core sees them: the JSON command server
// and the HTTP diagnostics server, each with the thread its connections share
// ("Json Clients", "Http Clients"), and the count of the open connections.
// The core owns it and lives on its thread. The program supplies a factory
// per kind that makes its own client (answering from the program's
// ClientRecords) and connects the program's own requests; the rows every
// program shares are wired here. A server and its thread are made when it
// first listens; a kind without a factory never listens.
class ClientConnections : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 jsonPort = 1235;
    static constexpr quint16 defaultHttpPort = 80;

    // Called on the server's thread with the accepted socket; returns the
    // client with the program's own requests connected.
    using JsonClientFactory = std::function<I_JsonClient*(QTcpSocket* socket, const JsonClientSettings& settings)>;
    using HttpClientFactory = std::function<I_HttpClient*(QTcpSocket* socket, int deleteDelayMs)>;

    explicit ClientConnections(JsonClientFactory makeJsonClient, HttpClientFactory makeHttpClient = {},
                               QObject* parent = nullptr);
    ~ClientConnections() override;

    // The shared rows of every JSON connection accepted from now on go to
    // these receivers; a null one is left out.
    template <typename Core, typename Window>
    void wireSharedRows(Core* core, I_MetrologyEngine* engine, Window* window)
    {
        sharedRows = [core, engine, window](I_JsonClient* client) {
            SharedClientRows::wire(client, core, engine, window);
        };
    }

    // As above for a core whose window adds its own rows.
    template <typename Core>
    void wireSharedRows(Core* core, I_MetrologyEngine* engine)
    {
        sharedRows = [core, engine](I_JsonClient* client) {
            SharedClientRows::wireCore(client, core);
            SharedClientRows::wireEngine(client, engine);
        };
    }

    // For connections accepted from now on; the defaults serve the instrument.
    void setJsonClientSettings(const JsonClientSettings& settings) { jsonSettings = settings; }
    void setHttpDeleteDelay(int ms) { httpDeleteDelayMs = ms; }
    // The processor core that each clients' thread is pinned to on the
    // instrument when its first client comes; by default none is chosen.
    // On a PC the thread runs on every processor the process started on
    // (ProcessorPlacement).
    void setClientThreadCore(int core) { clientThreadCore = core; }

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

signals:
    // A connection opened or closed: the counts for the next status broadcast.
    void clientCountsChanged(qint32 jsonClients, qint32 httpClients);
    // To every client of both kinds, on its own thread.
    void disconnectRequested(quint32 localIpv4, bool anyAddress);

private:
    I_JsonClient* newJsonClient(QTcpSocket* socket);
    I_HttpClient* newHttpClient(QTcpSocket* socket);
    // What every new connection of either kind gets: its count while its
    // peer is connected, its disconnection, and its thread placed the first
    // time.
    template <typename Client>
    void attach(Client* client, QTcpSocket* socket, qint32& count, bool& placed);
    void countsChanged();

    JsonClientFactory makeJsonClient;
    HttpClientFactory makeHttpClient;
    std::function<void(I_JsonClient*)> sharedRows;
    JsonClientSettings jsonSettings;
    int httpDeleteDelayMs = 5000; // I_HttpClient::DefaultDeleteDelayMs
    int clientThreadCore = -1;
    JsonServer* jsonServer = nullptr;
    HttpServer* httpServer = nullptr;
    qint32 jsonCount = 0;
    qint32 httpCount = 0;
    bool jsonThreadPlaced = false;
    bool httpThreadPlaced = false;
};
