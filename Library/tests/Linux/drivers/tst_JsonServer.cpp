#include "Linux/drivers/JsonServer.h"

#include "helpers/JsonTestPeer.h"
#include "helpers/TestJsonClient.h"

#include <QTest>
#include <QThread>

#include <memory>

namespace {
std::unique_ptr<JsonServer> startServer(const JsonClientSettings& settings = JsonClientSettings())
{
    auto server = std::make_unique<JsonServer>(
        [settings](QTcpSocket* socket) -> I_JsonClient* { return new TestJsonClient(socket, settings); });
    server->listen(QHostAddress::LocalHost, 0);
    return server;
}

QJsonObject softwareName(const QString& uuid)
{
    return {{"uuid", uuid}, {"command", "get"}, {"type", "softwareName"}};
}
}

class tst_JsonServer : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTRY_COMPARE(TestJsonClient::live.loadAcquire(), 0); }
    void connectionsLiveOnTheClientThread();
    void concurrentPeers();
    void peersPastTheFrameBoundAreShed();
    void destructionDeletesConnections();
    void listensFromTheThreadItMovedTo();
};

void tst_JsonServer::connectionsLiveOnTheClientThread()
{
    const auto server = startServer();
    QVERIFY(server->serverPort() != 0);
    JsonTestPeer peer(server->serverPort());
    QCOMPARE(peer.request(softwareName(JsonTestPeer::newUuid())).value("softwareName").toString(),
             QStringLiteral("Json Clients"));
}

void tst_JsonServer::concurrentPeers()
{
    const auto server = startServer();
    std::vector<std::unique_ptr<JsonTestPeer>> peers;
    QStringList uuids;
    for (int i = 0; i < 16; ++i) {
        peers.push_back(std::make_unique<JsonTestPeer>(server->serverPort()));
        uuids << JsonTestPeer::newUuid();
        peers.back()->send(softwareName(uuids.last()));
    }
    for (int i = 0; i < 16; ++i)
        QCOMPARE(peers[i]->next().value("uuid").toString(), uuids.at(i));
}

// Each peer sends far more than a frame may hold, with or without an end;
// each is told so and dropped, and no connection object stays behind.
void tst_JsonServer::peersPastTheFrameBoundAreShed()
{
    JsonClientSettings settings;
    settings.maxFrameSize = 4096;
    settings.readChunkSize = 4096;
    settings.disconnectDelayMs = 0;
    const auto server = startServer(settings);

    const QByteArray endless = "{\"uuid\":\"" + QByteArray(20000, 'a');
    const QByteArray oversized = "{" + QByteArray(20000, ' ') + "}" + '\0';
    std::vector<std::unique_ptr<JsonTestPeer>> peers;
    for (int i = 0; i < 200; ++i) {
        peers.push_back(std::make_unique<JsonTestPeer>(server->serverPort()));
        peers.back()->sendRaw(i % 2 ? endless : oversized);
    }
    for (const auto& peer : peers) {
        QCOMPARE(peer->next().value("errorString").toString(), QStringLiteral("Bad data: frame longer than 4096 bytes"));
        QVERIFY(peer->waitForDisconnected());
    }
    QTRY_COMPARE(TestJsonClient::live.loadAcquire(), 0);
}

void tst_JsonServer::destructionDeletesConnections()
{
    auto server = startServer();
    JsonTestPeer first(server->serverPort());
    JsonTestPeer second(server->serverPort());
    QCOMPARE(first.request(softwareName(JsonTestPeer::newUuid())).value("errorCode").toInt(-1), 0);
    QCOMPARE(second.request(softwareName(JsonTestPeer::newUuid())).value("errorCode").toInt(-1), 0);
    QCOMPARE(TestJsonClient::live.loadAcquire(), 2);
    server.reset();
    QCOMPARE(TestJsonClient::live.loadAcquire(), 0);
    QVERIFY(first.waitForDisconnected());
}

namespace {
QStringList threadWarnings;
void collectThreadWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("different thread")))
        threadWarnings << message;
}
}

// A core builds its server on the GUI thread and listens from its own: the
// listening socket must move with it, or its notifier is made for a thread
// that does not own it.
void tst_JsonServer::listensFromTheThreadItMovedTo()
{
    threadWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectThreadWarnings);
    QThread owner;
    owner.start();
    auto* server = new JsonServer(
        [](QTcpSocket* socket) -> I_JsonClient* { return new TestJsonClient(socket, JsonClientSettings()); });
    server->moveToThread(&owner);
    QMetaObject::invokeMethod(server, [server] { server->listen(QHostAddress::LocalHost, 0); },
                              Qt::BlockingQueuedConnection);
    JsonTestPeer peer(server->serverPort());
    QCOMPARE(peer.request(softwareName(JsonTestPeer::newUuid())).value("softwareName").toString(),
             QStringLiteral("Json Clients"));
    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    owner.quit();
    owner.wait();
    qInstallMessageHandler(previous);
    QCOMPARE(threadWarnings, QStringList());
}

QTEST_GUILESS_MAIN(tst_JsonServer)
#include "tst_JsonServer.moc"
