#include "helpers/JsonRequestRecorder.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"
#include "helpers/JsonTestHost.h"
#include "helpers/JsonTestPeer.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {
const QString limitsUuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString busy = QStringLiteral("Busy: the unit holds too much for its peers");

QJsonObject limitsSoftwareName()
{
    return {{"uuid", limitsUuid}, {"command", "get"}, {"type", "softwareName"}};
}

QByteArray frame(const QJsonObject& request)
{
    return QJsonDocument(request).toJson(QJsonDocument::Compact) + '\0';
}

// A peer on plain POSIX calls, so that it can shut down its sending side as
// nc and scripts do. It spins the event loop while it waits, for a unit end on
// the test's own thread.
class PosixPeer
{
public:
    // A receive buffer of receiveBuffer bytes, when given, instead of the
    // kernel's growing one.
    explicit PosixPeer(quint16 port, int receiveBuffer = 0) : fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBuffer > 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~PosixPeer() { ::close(fd); }

    void send(const QByteArray& bytes) { ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }
    void shutdownWrite() { ::shutdown(fd, SHUT_WR); }

    // Everything the unit sends until it closes the connection, or until
    // `frames` frames have come.
    QByteArray readToEnd(int frames = -1, int timeoutMs = 5000)
    {
        QByteArray received;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (frames >= 0 && received.count('\0') >= frames)
                return received;
            QCoreApplication::processEvents();
            pollfd poll{fd, POLLIN, 0};
            if (::poll(&poll, 1, 5) <= 0)
                continue;
            char bytes[65536];
            const ssize_t got = ::recv(fd, bytes, sizeof(bytes), 0);
            if (got <= 0)
                return received;
            received.append(bytes, int(got));
        }
        return received + "(still open)";
    }

    int fd;
    bool connected = false;
};

QJsonObject firstFrame(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes.left(bytes.indexOf('\0'))).object();
}
}

class tst_JsonPeerLimits : public QObject
{
    Q_OBJECT

private slots:
    void connectionsShareOneBudget_data();
    void connectionsShareOneBudget();
    void idleConnectionsClosed_data();
    void idleConnectionsClosed();
    void peerThatReadsNoRepliesIsNotRead();
    void repliesReachAPeerThatHalfClosed_data();
    void repliesReachAPeerThatHalfClosed();
    void readmeExampleAnswered();
    void repeatedKeysRefused_data();
    void repeatedKeysRefused();
    void requestsPastTheirBudgetRefused_data();
    void requestsPastTheirBudgetRefused();
};

void tst_JsonPeerLimits::connectionsShareOneBudget_data()
{
    QTest::addColumn<bool>("asFile");
    QTest::newRow("unfinished frames") << false;
    QTest::newRow("files being received") << true;
}

// What one peer holds counts against the others: past the shared budget the
// next peer is refused, and once the first is done the budget is free again.
void tst_JsonPeerLimits::connectionsShareOneBudget()
{
    QFETCH(bool, asFile);
    JsonClientSettings settings;
    settings.maxFrameSize = 16384;
    settings.partialFrameTimeoutMs = 5000;
    settings.fileCacheTimeoutMs = 1000;
    const auto budget = std::make_shared<ByteBudget>(6000);
    JsonTestHost host(settings, QString(), budget);
    JsonTestPeer first(host.port());
    JsonTestPeer second(host.port());

    const auto chunk = [](int bytes, int number) {
        return QJsonObject{{"command", "set"}, {"type", "testFile"},   {"data", QString(QByteArray(bytes, 'x').toBase64())},
                           {"chunkNumber", number}, {"totalChunks", 2}, {"uuid", limitsUuid}};
    };
    if (asFile) {
        QCOMPARE(replyCode(first.request(chunk(4000, 1))), 0);
        QCOMPARE(budget->held(), 4000);
        const QJsonObject refused = second.request(chunk(4000, 1));
        QCOMPARE(replyCode(refused), 7);
        QCOMPARE(refused.value("errorString").toString(), busy);
        QCOMPARE(replyCode(first.request(chunk(10, 2))), 0);
        QCOMPARE(host.clients.first()->received.size(), 4010);
        // Kept until the transfer's cache is dropped.
        QTRY_COMPARE(budget->held(), 0);
        return;
    }
    const QByteArray opening = "{" + QByteArray(3999, ' ');
    first.sendRaw(opening);
    QTRY_COMPARE(budget->held(), 4000);
    second.sendRaw(opening);
    const QJsonObject refused = second.next();
    QCOMPARE(replyCode(refused), 7);
    QCOMPARE(refused.value("errorString").toString(), busy);
    QVERIFY(second.waitForDisconnected());

    QByteArray rest = frame(limitsSoftwareName());
    first.sendRaw(rest.mid(1));
    QCOMPARE(first.next().value("softwareName"), QJsonValue("TestUnit"));
    QTRY_COMPARE(budget->held(), 0);
}

void tst_JsonPeerLimits::idleConnectionsClosed_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::newRow("silent") << false;
    QTest::newRow("bytes that end no frame") << true;
}

void tst_JsonPeerLimits::idleConnectionsClosed()
{
    QFETCH(bool, trickle);
    JsonClientSettings settings;
    settings.idleTimeoutMs = 100;
    settings.partialFrameTimeoutMs = 1000;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());
    QCOMPARE(peer.request(limitsSoftwareName()).value("softwareName"), QJsonValue("TestUnit"));

    QTimer dripper;
    QObject::connect(&dripper, &QTimer::timeout, [&peer] { peer.sendRaw(" "); });
    if (trickle) {
        peer.sendRaw("{");
        dripper.start(10);
    }
    QVERIFY(peer.waitForDisconnected());
}

// Replies the peer leaves unread stop the reading of its requests, which are
// all answered once it reads.
void tst_JsonPeerLimits::peerThatReadsNoRepliesIsNotRead()
{
    JsonClientSettings settings;
    settings.maxUnreadReplyBytes = 1024;
    JsonTestHost host(settings);
    // Small kernel buffers on both ends, so that they fill soon.
    PosixPeer peer(host.port(), 16384);
    QTRY_VERIFY(host.last() != nullptr);
    host.last()->setSendBuffer(16384);
    host.last()->served = QByteArray(16384, 'r');

    constexpr int requests = 60;
    QByteArray all;
    for (int i = 0; i < requests; ++i)
        all += frame({{"uuid", limitsUuid}, {"command", "get"}, {"type", "testFile"}, {"chunkNumber", 1}});
    peer.send(all);
    // The kernel's buffers fill first; then the unit's own stays small.
    QTRY_VERIFY(host.last()->unsentReplyBytes() > 0);
    // A unit that stopped reading does nothing more, so no event can mark
    // it: the wait gives one that kept on the time to grow its buffer.
    QTest::qWait(100);
    const qint64 unsent = host.last()->unsentReplyBytes();
    QVERIFY2(unsent < 1024 + 2 * 22000, qPrintable(QString::number(unsent)));

    const QByteArray replies = peer.readToEnd(requests);
    QCOMPARE(replies.count('\0'), requests);
}

void tst_JsonPeerLimits::repliesReachAPeerThatHalfClosed_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<bool>("answeredLater");
    QTest::newRow("answered by the connection") << limitsSoftwareName() << false;
    QTest::newRow("answered later by the core")
        << QJsonObject{{"uuid", limitsUuid}, {"command", "run"}, {"mode", "idle"}} << true;
}

// A peer that shuts down its sending side after its request (nc -N, many
// scripts) still gets the reply, and then the connection closes.
void tst_JsonPeerLimits::repliesReachAPeerThatHalfClosed()
{
    QFETCH(QJsonObject, request);
    QFETCH(bool, answeredLater);
    JsonTestHost host;
    PosixPeer peer(host.port());
    QVERIFY(peer.connected);
    QTRY_VERIFY(host.last() != nullptr);
    JsonRequestRecorder core(host.last());

    peer.send(frame(request));
    peer.shutdownWrite();
    if (answeredLater) {
        QTRY_COMPARE(core.calls, QStringList{"gotoIdleModeReq"});
        // The unit has seen the end of the peer's requests by now.
        QTRY_COMPARE(host.last()->socketState(), QAbstractSocket::UnconnectedState);
        core.answer(ErrorCodeString());
    }
    const QByteArray received = peer.readToEnd();
    QVERIFY2(received.endsWith('\0'), received.constData());
    QCOMPARE(received.count('\0'), 1);
    const QJsonObject reply = firstFrame(received);
    QCOMPARE(reply.value("uuid").toString(), limitsUuid);
    QCOMPARE(replyCode(reply), 0);
}

// The README's command line, run as it stands with the unit's port in place
// of 1235: netcat ends its side after sending and waits for the answer.
void tst_JsonPeerLimits::readmeExampleAnswered()
{
    QVERIFY2(!QStandardPaths::findExecutable("nc").isEmpty(), "nc (netcat-openbsd) is not installed");
    QFile readme(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/README.md");
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QString example;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        if (line.startsWith("printf ") && line.contains("| nc "))
            example = line;
    }
    QVERIFY2(!example.isEmpty(), "no printf | nc example in README.md");
    QVERIFY(example.contains(" 1235"));

    JsonTestHost host;
    QProcess shell;
    shell.start("bash", {"-c", example.replace(" 1235", ' ' + QString::number(host.port()))});
    QSignalSpy finished(&shell, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    QVERIFY(finished.wait(10000));
    const QByteArray output = shell.readAllStandardOutput();
    const QJsonObject reply = firstFrame(output);
    QVERIFY2(replyCode(reply) == 0, output.constData());
    QCOMPARE(reply.value("softwareName"), QJsonValue("TestUnit"));
}

void tst_JsonPeerLimits::repeatedKeysRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("key");

    const QString u = limitsUuid;
    // The frame with which Qt 5.15's parser leaks on every request.
    QTest::newRow("object value given again")
        << QByteArray(R"({"x":{"a":{"b":[1,2,3]}},"x":1,"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                      R"("command":"get","type":"softwareName"})")
        << u << "x";
    QTest::newRow("inside a nested object")
        << QByteArray(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwareName",)"
                      R"("s":{"a":[],"b":1,"a":2}})")
        << u << "a";
    QTest::newRow("spelt with an escape")
        << QByteArray(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwareName",)"
                      R"("t":{"\u0074":1,"t":2}})")
        << u << "t";
    QTest::newRow("uuid given twice")
        << QByteArray(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwareName",)"
                      R"("uuid":"0f8fad5b-d9cb-469f-a165-70867728950f"})")
        << "" << "uuid";
}

// Refused with the request's uuid, before Qt's parser sees it; the
// connection goes on.
void tst_JsonPeerLimits::repeatedKeysRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, uuid);
    QFETCH(QString, key);
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    peer.sendRaw(bytes + '\0');
    const QJsonObject reply = peer.next();
    QCOMPARE(replyCode(reply), 4);
    QCOMPARE(reply.value("errorString").toString(), QString("Bad data: key \"%1\" given twice in one object").arg(key));
    QCOMPARE(reply.value("uuid").toString(), uuid);
    QCOMPARE(peer.request(limitsSoftwareName()).value("softwareName"), QJsonValue("TestUnit"));
}

void tst_JsonPeerLimits::requestsPastTheirBudgetRefused_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("call");

    constexpr int budget = 64 * 1024;
    QJsonArray values;
    for (int i = 0; i < budget / 16; ++i)
        values.append(0);
    QJsonObject manyValues = limitsSoftwareName();
    manyValues.insert("values", values);
    QTest::newRow("more values than the budget parses") << manyValues << 4 << "";

    const auto sequenceOf = [](int setups) {
        QJsonObject sequence = Sequence().toJsonObj();
        sequence.insert("sequenceName", "S");
        QJsonArray empty;
        for (int i = 0; i < setups; ++i)
            empty.append(QJsonObject());
        sequence.insert("setups", empty);
        return QJsonObject{{"uuid", limitsUuid}, {"command", "run"}, {"mode", "sequence"}, {"sequence", sequence}};
    };
    const int tooMany = budget / int(sizeof(TestSetup)) + 1;
    QTest::newRow("records past the budget") << sequenceOf(tooMany) << 4 << "";
    QTest::newRow("records within the budget") << sequenceOf(tooMany - 2) << -1
                                               << QString("gotoSequenceModeReq S %1").arg(tooMany - 2);
}

// A few bytes a value, kilobytes a record: the request is refused before the
// unit builds it, with a reply that says why.
void tst_JsonPeerLimits::requestsPastTheirBudgetRefused()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, call);
    JsonClientSettings settings;
    settings.maxRequestBytes = 64 * 1024;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());
    QTRY_VERIFY(host.last() != nullptr);
    JsonRequestRecorder core(host.last());

    peer.send(request);
    if (call.isEmpty()) {
        const QJsonObject reply = peer.next();
        QCOMPARE(replyCode(reply), code);
        QCOMPARE(reply.value("errorString").toString(), QString("Bad data: request would take more than 64 KiB"));
        QCOMPARE(reply.value("uuid").toString(), limitsUuid);
        QCOMPARE(core.calls, QStringList());
    } else {
        QTRY_COMPARE(core.calls, QStringList{call});
    }
    QCOMPARE(peer.request(limitsSoftwareName()).value("softwareName"), QJsonValue("TestUnit"));
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonPeerLimits)
#include "tst_JsonPeerLimits.moc"
