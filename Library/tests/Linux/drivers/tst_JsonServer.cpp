#include "Linux/drivers/JsonServer.h"
#include "helpers/TestRegistry.h"

#include "helpers/JsonTestPeer.h"
#include "helpers/LogCounter.h"
#include "helpers/TestJsonClient.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {
std::unique_ptr<JsonServer> startServer(const JsonClientSettings& settings = JsonClientSettings(),
                                        const PeerServerLimits& limits = PeerServerLimits())
{
    auto server = std::make_unique<JsonServer>(
        [settings](QTcpSocket* socket) -> I_JsonClient* { return new TestJsonClient(socket, settings); }, limits);
    server->listen(QHostAddress::LocalHost, 0);
    return server;
}

qint64 threadCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// How many descriptors can still be opened under the current limit.
int freeDescriptors()
{
    std::vector<int> taken;
    for (int fd = ::dup(0); fd >= 0 && taken.size() < 64; fd = ::dup(0))
        taken.push_back(fd);
    for (const int fd : taken)
        ::close(fd);
    return int(taken.size());
}

// Lowers the soft limit until exactly `wanted` descriptors are free.
bool leaveFreeDescriptors(int wanted, rlimit& lowered)
{
    // New descriptors take the lowest free numbers: first guess from the
    // open ones, then counted, since listing them takes one for a while.
    QSet<int> open;
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        open.insert(name.toInt());
    int limit = 0;
    for (int free = 0; free < wanted; ++limit)
        free += open.contains(limit) ? 0 : 1;
    lowered.rlim_cur = rlim_t(limit);
    for (int step = 0; step < 8; ++step) {
        if (setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return false;
        const int free = freeDescriptors();
        if (free == wanted)
            return true;
        lowered.rlim_cur = rlim_t(qint64(lowered.rlim_cur) + (free < wanted ? 1 : -1));
    }
    return false;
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
    void peersPastTheCapTurnedAway();
    void acceptRestsAtTheDescriptorLimitAndRecovers();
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
    PeerServerLimits limits;
    limits.maxConnections = 200;
    const auto server = startServer(settings, limits);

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

// The peer past the cap is told why it goes; a place that frees up is
// taken by the next peer.
void tst_JsonServer::peersPastTheCapTurnedAway()
{
    PeerServerLimits limits;
    limits.maxConnections = 2;
    const auto server = startServer(JsonClientSettings(), limits);
    auto first = std::make_unique<JsonTestPeer>(server->serverPort());
    JsonTestPeer second(server->serverPort());
    QCOMPARE(first->request(softwareName(JsonTestPeer::newUuid())).value("errorCode").toInt(-1), 0);
    QCOMPARE(second.request(softwareName(JsonTestPeer::newUuid())).value("errorCode").toInt(-1), 0);

    JsonTestPeer third(server->serverPort());
    const QJsonObject refused = third.next();
    QCOMPARE(refused.value("errorCode").toInt(-1), 7);
    QCOMPARE(refused.value("errorString").toString(), QStringLiteral("Busy: too many connections"));
    QCOMPARE(refused.value("uuid").toString(), QString());
    QVERIFY(third.waitForDisconnected());

    first.reset();
    QTRY_COMPARE(server->connectionCount(), 1);
    JsonTestPeer fourth(server->serverPort());
    QCOMPARE(fourth.request(softwareName(JsonTestPeer::newUuid())).value("errorCode").toInt(-1), 0);
}

// With no descriptor left the listener rests instead of trying at once,
// says so once, and serves the peer that waited when descriptors are free.
void tst_JsonServer::acceptRestsAtTheDescriptorLimitAndRecovers()
{
    PeerServerLimits limits;
    limits.acceptRetryMs = 10;
    const auto server = startServer(JsonClientSettings(), limits);
    LogCounter failures(QStringLiteral("cannot accept connections"));

    // Served before the limit, so that the client thread has set up its
    // event loop (which takes descriptors) before there are none.
    JsonTestPeer served(server->serverPort());
    QCOMPARE(served.request(softwareName(JsonTestPeer::newUuid())).value("errorCode").toInt(-1), 0);

    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
    const std::shared_ptr<void> restore(nullptr, [saved](void*) { setrlimit(RLIMIT_NOFILE, &saved); });
    // One free descriptor, taken by the waiting peer's socket: none is left
    // for the server to accept it with.
    rlimit lowered = saved;
    QVERIFY(leaveFreeDescriptors(1, lowered));
    JsonTestPeer waiting(server->serverPort());
    QVERIFY(waiting.isConnected());
    waiting.send(softwareName(JsonTestPeer::newUuid()));
    QTRY_COMPARE(failures.seen(), 1);

    // Rests go by, each ending in another try, none said again, and the
    // thread idles meanwhile instead of trying again and again: the CPU time
    // over a span of time is what is measured, so the span is waited.
    const qint64 cpuBefore = threadCpuMs();
    QTest::qWait(300);
    QVERIFY2(threadCpuMs() - cpuBefore < 60, qPrintable(QString::number(threadCpuMs() - cpuBefore)));
    QCOMPARE(waiting.socket.bytesAvailable(), 0);

    QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);
    const QJsonObject reply = waiting.next();
    QCOMPARE(reply.value("softwareName").toString(), QStringLiteral("Json Clients"));
    QCOMPARE(failures.seen(), 1);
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

ORVANE_TEST_GUILESS_MAIN(tst_JsonServer)
#include "tst_JsonServer.moc"
