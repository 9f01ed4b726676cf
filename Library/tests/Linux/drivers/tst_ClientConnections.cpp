/*
 * Checks that a request arriving on a socket reaches the right receiver, that its answer returns
 * to the peer, and that clients are counted, closed and placed on processors as expected. A
 * Program makes a ProgramClient for each connection through its factory. The client answers reads
 * from the shared records and turns a run command into a signal, which StandInCore notes before it
 * completes the reply. That order lets a test compare the noted calls as soon as the peer holds
 * its reply. The clients' thread is not the one that builds the Program, so tests synchronise
 * through replies, retried checks or blocking calls.
 */
#include "Linux/drivers/ClientConnections.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/ClientRecords.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Linux/drivers/I_JsonClient.h"
#include "Linux/drivers/ProcessorPlacement.h"
#include "Linux/ui/Iu_MainWindow.h"

#include "helpers/JsonTestPeer.h"

#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

// A program as the shared client connections see it: its records, its own
// client with one request of its own, and a core with the slots of the rows
// every program shares. A real loopback peer talks to it.
namespace clientConnectionsTest {

// The defaults matter: before the first setStatus a client answers with mode 0 and an empty text,
// which clientsAnswerFromTheLatestRecords compares against.
struct Status
{
    qint32 mode = 0;
    QString text;
};

struct Prefs
{
    qint32 seconds = 0;
};

using Records = ClientRecords<Status, Prefs, QString, QString>;

// Serves both sides of the check: ProgramClient hands it to the records as the serializer, and the
// tests build the expected object with it.
QJsonValue statusJson(const Status& status)
{
    return QJsonObject{{"mode", status.mode}, {"text", status.text}};
}

// Adds one run command and one get command to the base client. Each override returns true only
// after it has taken care of the reply; false leaves the request unclaimed, with nothing sent from
// here.
class ProgramClient : public I_JsonClient
{
    Q_OBJECT

public:
    // In the initializer the name inside the parentheses is the parameter, not the member it
    // hides, so the caller's shared pointer is moved into the member.
    ProgramClient(QTcpSocket* socket, std::shared_ptr<Records> records, const JsonClientSettings& settings)
        : I_JsonClient(QString(), socket, settings), records(std::move(records))
    {
    }

signals:
    // The receiver has to call retLambda, since the run command sends no reply of its own.
    void testModeReq(qint32 seconds, eLambda retLambda);

protected:
    bool uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (jsonObj.value("mode").toString() != QLatin1String("testMode"))
            return false;
        // The seconds come from the records at the moment of the request, not from the frame, so
        // prefs must be set beforehand for a test to see its own value. statusReply ties the later
        // answer to this request's uuid.
        emit testModeReq(records->get().prefs->seconds, statusReply(uuid));
        return true;
    }
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        const QString type = jsonObj.value("type").toString();
        if (type != QLatin1String("systemStatus"))
            return false;
        // The type is both the key the text is looked up under and the name of the field in the
        // reply, so a reader finds the object under "systemStatus".
        respondJsonText(type, records->statusText(type, &statusJson), uuid);
        return true;
    }
    bool canDbSync() override { return false; }
    bool isIdleMode() override { return true; }
    QString getSoftwareName() override { return QStringLiteral("Program"); }
    Version getSoftwareRev() override { return Version(1, 0, 0, 'r'); }

private:
    // Shared with the Program and its other clients, so one setStatus is seen by all of them. The
    // const fixes which records are used, not their content.
    const std::shared_ptr<Records> records;
};

// Notes each call and answers it at once, as a core would after acting.
class StandInCore : public QObject
{
    Q_OBJECT

public:
    // Expected rows spell these entries out exactly, argument included, as in "testMode 7".
    QStringList calls;

public slots:
    void testMode(qint32 seconds, const eLambda& done) { note(QStringLiteral("testMode %1").arg(seconds), done); }
    void setDateTime(const QDateTime&, const QString& zone, const eLambda& done) { note("setDateTime " + zone, done); }
    // Carries no completion callable, so it cannot go through note and only leaves its name.
    void beep() { calls << QStringLiteral("beep"); }
    void userInputContinue(const eLambda& done) { note(QStringLiteral("userInputContinue"), done); }
    void infoPopupClosed(const eLambda& done) { note(QStringLiteral("infoPopupClosed"), done); }
    void errorPopupClosed(const eLambda& done) { note(QStringLiteral("errorPopupClosed"), done); }
    void yesNoPopupClosed(bool value, const eLambda& done)
    {
        // The bool is formatted as a number, so true is noted as "yesNoPopupClosed 1".
        note(QStringLiteral("yesNoPopupClosed %1").arg(value), done);
    }
    void intInputPopupClosed(qint32 value, const eLambda& done)
    {
        note(QStringLiteral("intInputPopupClosed %1").arg(value), done);
    }
    void doubleInputPopupClosed(double value, const eLambda& done)
    {
        note(QStringLiteral("doubleInputPopupClosed %1").arg(value), done);
    }
    void textInputPopupClosed(const QString& value, const eLambda& done)
    {
        note(QStringLiteral("textInputPopupClosed ") + value, done);
    }
    void gotoExternalCalMode(const eLambda& done) { note(QStringLiteral("gotoExternalCalMode"), done); }

private:
    // The call is stored before done runs. Reversed, the peer could hold its reply while the list
    // still lacked the entry, and the comparison after peer.request would depend on timing.
    void note(const QString& call, const eLambda& done)
    {
        calls << call;
        // A default ErrorCodeString reports success; the peer sees it as errorCode 0 with an empty
        // errorString.
        done(ErrorCodeString());
    }
};

// The shared connections with the program's factory; the core is wired when
// given.
struct Program
{
    // disconnectDelayMs: how long a closed client's object outlives its peer.
    explicit Program(bool withCore, qint32 disconnectDelayMs = 50)
        : connections([this](QTcpSocket* socket, const JsonClientSettings& settings) {
              // Runs once for each accepted connection. The lambda keeps this, so a Program has to
              // stay at its address for as long as connections exists.
              auto* client = new ProgramClient(socket, records, settings);
              // The program's own request is connected here, whether or not the shared rows get a
              // core. That is why testMode still arrives when withCore is false.
              QObject::connect(client, &ProgramClient::testModeReq, &core, &StandInCore::testMode);
              lastClient = client;
              return client;
          })
    {
        // With a null core the shared rows have no receiver, which the 304 case relies on. The
        // window and the other receiver are null in either case.
        connections.wireSharedRows(withCore ? &core : nullptr, nullptr, static_cast<Iu_MainWindow*>(nullptr));
        JsonClientSettings settings;
        // The settings are handed over before listening starts, so the first client already gets
        // the requested delay.
        settings.disconnectDelayMs = disconnectDelayMs;
        connections.setJsonClientSettings(settings);
        // Port 0 lets the system pick a free port, so parallel runs do not collide; peers ask
        // jsonServerPort for the number.
        connections.listenJson(0);
    }

    // Keep connections as the last member. Members are built in this order and destroyed in
    // reverse, so the core, the records and lastClient exist before the factory can use them and
    // outlive the connections.
    StandInCore core;
    std::shared_ptr<Records> records = std::make_shared<Records>();
    // Follows the newest client only, and turns null once that client is deleted.
    QPointer<ProgramClient> lastClient;
    ClientConnections connections;
};

// Builds the smallest frame a row needs: ("run", "mode", "testMode") gives {"command": "run",
// "mode": "testMode"}. Replies to a popup add their "response" afterwards.
QJsonObject frameOf(const char* command, const char* selectorKey, const char* selector)
{
    return QJsonObject{{"command", command}, {selectorKey, selector}};
}

} // namespace clientConnectionsTest

namespace cct = clientConnectionsTest;

class tst_ClientConnections : public QObject
{
    Q_OBJECT

private slots:
    void requestGoesWhereItsRowLeads_data();
    void requestGoesWhereItsRowLeads();
    void clientsAnswerFromTheLatestRecords();
    void readerKeepsTheSetItTook();
    void connectionsAreCountedAndClosed();
    void closedConnectionsAreNotCounted();
    void aKindWithoutFactoryNeverListens();
    void clientsThreadIsNotHeldToTheProcessorOfItsMaker();
};

void tst_ClientConnections::requestGoesWhereItsRowLeads_data()
{
    QTest::addColumn<bool>("withCore");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<QStringList>("calls");

    QJsonObject yes = cct::frameOf("waitState", "type", "bool");
    yes.insert("response", true);
    QJsonObject text = cct::frameOf("waitState", "type", "string");
    text.insert("response", "A-17");
    const QJsonObject testMode = cct::frameOf("run", "mode", "testMode");
    const QJsonObject goOn = cct::frameOf("waitState", "type", "continue");

    QTest::newRow("shared row: continue") << true << goOn << 0 << "" << QStringList{"userInputContinue"};
    QTest::newRow("shared row: yes/no reply") << true << yes << 0 << "" << QStringList{"yesNoPopupClosed 1"};
    QTest::newRow("shared row: text reply") << true << text << 0 << "" << QStringList{"textInputPopupClosed A-17"};
    // The 7 is not in the request. It is the prefs value set by the test, read by the client and
    // passed on with the signal.
    QTest::newRow("program row") << true << testMode << 0 << "" << QStringList{"testMode 7"};
    QTest::newRow("program row without the shared core") << false << testMode << 0 << ""
                                                         << QStringList{"testMode 7"};
    // Nothing connected: refused at once instead of left unanswered.
    QTest::newRow("shared row without its receiver") << false << goOn << 304 << "Unknown type" << QStringList();
    // The core is present here, so the refusal comes from the missing row and not from a missing
    // receiver; both cases look the same to the peer.
    QTest::newRow("no row at all") << true << cct::frameOf("set", "type", "saveTestResults") << 304 << "Unknown type"
                                   << QStringList();
}

void tst_ClientConnections::requestGoesWhereItsRowLeads()
{
    QFETCH(bool, withCore);
    QFETCH(QJsonObject, request);
    QFETCH(int, errorCode);
    QFETCH(QString, errorString);
    QFETCH(QStringList, calls);

    cct::Program program(withCore);
    cct::Prefs prefs;
    prefs.seconds = 7;
    // Stored before the peer connects, so the client cannot read the default of 0 seconds.
    program.records->setPrefs(prefs);
    JsonTestPeer peer(program.connections.jsonServerPort());
    QVERIFY(peer.isConnected());

    const QJsonObject reply = peer.request(request);
    // A reply without an errorCode becomes -1 and fails, where a plain toInt would turn it into 0
    // and pass as success.
    QCOMPARE(reply.value("errorCode").toInt(-1), errorCode);
    QCOMPARE(reply.value("errorString").toString(), errorString);
    QCOMPARE(program.core.calls, calls);
}

void tst_ClientConnections::clientsAnswerFromTheLatestRecords()
{
    cct::Program program(true);
    JsonTestPeer first(program.connections.jsonServerPort());
    JsonTestPeer second(program.connections.jsonServerPort());
    const QJsonObject get = cct::frameOf("get", "type", "systemStatus");
    // This first read also makes the records produce a text for the default status, so the later
    // reads can show that it has been replaced.
    QCOMPARE(first.request(get).value("systemStatus").toObject(), cct::statusJson(cct::Status()).toObject());

    cct::Status status;
    status.mode = 3;
    // The markup characters have to come back unchanged, as the reply is JSON and not HTML.
    status.text = "Check the <burden> & go on";
    program.records->setStatus(status);
    // The text kept for the old status is not served after the new one.
    QCOMPARE(first.request(get).value("systemStatus").toObject(), cct::statusJson(status).toObject());
    // The second client has not asked before. It gets the new status too, because both clients
    // read the same records.
    QCOMPARE(second.request(get).value("systemStatus").toObject(), cct::statusJson(status).toObject());
}

void tst_ClientConnections::readerKeepsTheSetItTook()
{
    cct::Records records;
    cct::Status status;
    status.mode = 1;
    records.setStatus(status);
    records.setConfig("config 1", "fixed 1");
    // The snapshot keeps hold of the records current at this point. A later set has to put a new
    // record in place instead of changing the old one, or the values checked through taken would
    // move to 2.
    const cct::Records::Snapshot taken = records.get();

    status.mode = 2;
    records.setStatus(status);
    records.setConfig("config 2", "fixed 2");
    QCOMPARE(taken.status->mode, 1);
    QCOMPARE(*taken.config, QString("config 1"));
    QCOMPARE(*taken.fixedConfig, QString("fixed 1"));
    const cct::Records::Snapshot now = records.get();
    QCOMPARE(now.status->mode, 2);
    QCOMPARE(*now.fixedConfig, QString("fixed 2"));
    // A broadcast replaces only its own record.
    QCOMPARE(now.prefs, taken.prefs);
}

void tst_ClientConnections::connectionsAreCountedAndClosed()
{
    cct::Program program(true);
    // Created before the first peer connects, so no change of the counts is missed.
    QSignalSpy counts(&program.connections, &ClientConnections::clientCountsChanged);
    JsonTestPeer first(program.connections.jsonServerPort());
    JsonTestPeer second(program.connections.jsonServerPort());
    // A reply on each shows that its client exists.
    const QJsonObject name = cct::frameOf("get", "type", "softwareName");
    QCOMPARE(first.request(name).value("softwareName").toString(), QString("Program"));
    QCOMPARE(second.request(name).value("softwareName").toString(), QString("Program"));
    QCOMPARE(program.connections.jsonClientCount(), 2);
    // The first number matches jsonClientCount. The second stays 0, as this Program is given no
    // HTTP factory.
    QCOMPARE(counts.last(), QVariantList({2, 0}));

    program.connections.closeAll();
    QVERIFY(first.waitForDisconnected());
    QVERIFY(second.waitForDisconnected());
    QVERIFY(!program.connections.isJsonListening());
    // The peers can see the close before the server side has updated its count, so this check is
    // retried while the listening check above is not.
    QTRY_COMPARE(program.connections.jsonClientCount(), 0);
    QCOMPARE(counts.last(), QVariantList({0, 0}));
}

// Ten requests, each on a connection of its own that its peer then closes:
// none of them stays counted, though each object outlives its peer (on the
// instrument 5 s, here a minute).
void tst_ClientConnections::closedConnectionsAreNotCounted()
{
    // With a minute's delay the client objects still exist when the count is checked, as the retry
    // below gives up after seconds. The count can therefore fall only because closed clients are
    // left out.
    cct::Program program(true, 60000);
    QSignalSpy counts(&program.connections, &ClientConnections::clientCountsChanged);
    const QJsonObject name = cct::frameOf("get", "type", "softwareName");
    JsonTestPeer staying(program.connections.jsonServerPort());
    QCOMPARE(staying.request(name).value("softwareName").toString(), QString("Program"));
    for (int i = 0; i < 10; ++i) {
        // Leaves scope at the end of each round, which ends its connection; only staying remains,
        // hence the expected count of 1.
        JsonTestPeer closing(program.connections.jsonServerPort());
        QCOMPARE(closing.request(name).value("softwareName").toString(), QString("Program"));
    }
    QTRY_COMPARE(program.connections.jsonClientCount(), 1);
    QCOMPARE(counts.last(), QVariantList({1, 0}));
}

void tst_ClientConnections::aKindWithoutFactoryNeverListens()
{
    ClientConnections jsonOnly([](QTcpSocket* socket, const JsonClientSettings& settings) {
        return new cct::ProgramClient(socket, std::make_shared<cct::Records>(), settings);
    });
    // Without an HTTP factory the call reports failure, and the port stays 0 although 0 would
    // otherwise ask for a free one.
    QVERIFY(!jsonOnly.setHttpListening(true, 0));
    QVERIFY(!jsonOnly.isHttpListening());
    QCOMPARE(jsonOnly.httpServerPort(), quint16(0));
}

// A core pins its own thread, and the server it makes there starts the
// clients' thread. On a PC that thread must not stay on the core's one
// processor, beside the core and its engines: a busy host would starve the
// replies while other processors are free.
void tst_ClientConnections::clientsThreadIsNotHeldToTheProcessorOfItsMaker()
{
    // The processors the process may use, taken before anything is pinned. With fewer than two,
    // the pinned and unpinned sets would be equal and the test could prove nothing.
    const QVector<int> start = ProcessorPlacement::startProcessors();
    if (start.size() < 2)
        QSKIP("the process may run on one processor only: no placement differs");
    QThread coreThread;
    // Serves only as a context object: calls invoked on it run in coreThread's event loop.
    QObject onCoreThread;
    onCoreThread.moveToThread(&coreThread);
    coreThread.start();
    std::unique_ptr<cct::Program> program;
    // Declared after the thread and the program, so it runs before either is destroyed, also when
    // a check returns early. The program is reset on the thread that built it while that loop
    // still runs; quitting first would leave the blocking call waiting forever.
    const auto stop = qScopeGuard([&] {
        QMetaObject::invokeMethod(&onCoreThread, [&] { program.reset(); }, Qt::BlockingQueuedConnection);
        coreThread.quit();
        coreThread.wait();
    });
    QMetaObject::invokeMethod(&onCoreThread, [&] {
        // Must come before the Program is built: on Linux a new thread inherits the affinity of
        // the thread that starts it, and that inheritance is what the test wants to see undone.
        ThreadedWorker::setAffinity(start.last());
        program = std::make_unique<cct::Program>(true);
    }, Qt::BlockingQueuedConnection);

    JsonTestPeer peer(program->connections.jsonServerPort());
    // The reply shows that the client exists, so lastClient is set before it is used below.
    QCOMPARE(peer.request(cct::frameOf("get", "type", "systemStatus")).value("errorCode").toInt(-1), 0);
    QVector<int> processors;
    // Asks on the client's own thread, since the affinity belongs to the calling thread. Blocking
    // makes it sound to fill the local by reference and read it right after.
    QMetaObject::invokeMethod(program->lastClient.data(),
                              [&] { processors = ProcessorPlacement::processorsOfCallingThread(); },
                              Qt::BlockingQueuedConnection);
    QCOMPARE(processors, start);
}

ORVANE_TEST_GUILESS_MAIN(tst_ClientConnections)
#include "tst_ClientConnections.moc"
