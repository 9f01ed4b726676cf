/*
 * Checks how an HTTP client object reads one request from a socket, answers it, closes the
 * connection and deletes itself. Each test connects peer to a local server, wraps the accepted
 * socket in a TestHttpClient or in the plain base, and lets awaitClose gather the answer up to the
 * close. The limits on size, time and shared memory are driven by heads that are too long or never
 * finished. The last tests check how JSON values become HTML text and tables.
 */
#include "Linux/drivers/I_HttpClient.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <memory>

namespace {

// Used whole when a method is supported but has no page, and as the start of each page. The
// refusals below consist of a status line and a blank line only.
const QByteArray kHeaders = "HTTP/1.0 200 Ok\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n";
const QByteArray kBadRequest = "HTTP/1.0 400 Bad Request\r\n\r\n";
const QByteArray kMethodNotAllowed = "HTTP/1.0 405 Method Not Allowed\r\n\r\n";
const QByteArray kTooLarge = "HTTP/1.0 431 Request Header Fields Too Large\r\n\r\n";
// Left open on purpose: callers add their rows and then "</table>".
const QString kTableHead = "<table><colgroup><col style=\"width: 200px;\"><col style=\"width: 300px;\"></colgroup>"
                           "<tr><th>Parameter</th><th>Value</th></tr>";

// Inserts both arguments as they are, so they must already be escaped. This also lets a nested
// table be passed as the value.
QString row(const QString& key, const QString& valueHtml)
{
    return "<tr><td class=\"left-align\">" + key + "</td><td class=\"center-align\">" + valueHtml + "</td></tr>";
}

// The whole answer of the test page below for a path, given already escaped.
QByteArray page(const QString& escapedPath)
{
    return kHeaders + (kTableHead + row("path", escapedPath) + "</table>").toUtf8();
}

// A page that shows the request path through the base's record table and
// remembers every call as "METHOD path query".
class TestHttpClient : public I_HttpClient
{
public:
    // The two times are in milliseconds. Tests shorten one of them to see deletion or a timeout
    // quickly and leave the other at its default.
    TestHttpClient(QTcpSocket* socket, const QStringList& methods, int deleteDelayMs = DefaultDeleteDelayMs,
                   int idleTimeoutMs = DefaultIdleTimeoutMs)
        : I_HttpClient(socket, deleteDelayMs, idleTimeoutMs), supported(methods)
    {
    }

    using I_HttpClient::jsonToHtmlTable;
    using I_HttpClient::jsonValueToString;

    // Public so that a test can read it after the close, while the delete delay still keeps the
    // object alive.
    QStringList calls;

protected:
    void processGetMethod(const QString& path, const QUrlQuery& query, QTextStream& response) override
    {
        write("GET", path, query, response);
    }
    void processPostMethod(const QString& path, const QUrlQuery& query, QTextStream& response) override
    {
        write("POST", path, query, response);
    }
    void processHeadMethod(const QString& path, const QUrlQuery& query, QTextStream& response) override
    {
        write("HEAD", path, query, response);
    }
    // The comparison is case-sensitive, so "get" and "GET" count as two methods.
    bool isMethodSupported(const QString& method) const override { return supported.contains(method); }

private:
    void write(const QString& method, const QString& path, const QUrlQuery& query, QTextStream& response)
    {
        // The separator before the query is always added, so a request without one is noted with a
        // trailing space, as in "GET /status ".
        calls << method + ' ' + path + ' ' + query.toString(QUrl::FullyDecoded);
        // The path is noted raw above and escaped only by the table, so the tests can tell
        // decoding from escaping.
        response << jsonToHtmlTable(QJsonObject{{"path", path}});
    }

    QStringList supported;
};

} // namespace

class tst_I_HttpClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void baseRefusesEveryMethod();
    void splitRequestAnsweredOnceWhole();
    void requestSizeIsBounded_data();
    void requestSizeIsBounded();
    void floodIsCutOff();
    void unfinishedHeadTimesOut();
    void headsShareOneBudget();
    void deletesItselfAfterClose_data();
    void deletesItselfAfterClose();
    void disconnectFromHostFromAnyThread();
    void hostIpIsLocalAddress();
    void jsonValueToString_data();
    void jsonValueToString();
    void jsonToHtmlTable();

private:
    QTcpSocket* accept();
    void awaitClose();

    // A fresh server, peer and reply are set up in init for each test and each data row, so no
    // bytes carry over.
    std::unique_ptr<QTcpServer> server;
    std::unique_ptr<QTcpSocket> peer;
    // Becomes null when the client deletes itself, so cleanup cannot delete it a second time.
    QPointer<I_HttpClient> client;
    QByteArray reply;
};

void tst_I_HttpClient::init()
{
    server = std::make_unique<QTcpServer>();
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    peer = std::make_unique<QTcpSocket>();
    reply.clear();
    // Collects whatever arrives while a test waits for something else, so an answer in several
    // pieces is joined in order.
    connect(peer.get(), &QTcpSocket::readyRead, this, [this] { reply += peer->readAll(); });
}

void tst_I_HttpClient::cleanup()
{
    // Goes before the peer and the server, so the client is not left to react to their end.
    // Deleting null does nothing when it is already gone.
    delete client.data();
    peer.reset();
    server.reset();
}

// The server's end of a fresh loopback connection from `peer`.
QTcpSocket* tst_I_HttpClient::accept()
{
    peer->connectToHost(server->serverAddress(), server->serverPort());
    // A connection that does not arrive in time gives null, which callers check before they build
    // a client on it.
    if (!QTest::qWaitFor([this] { return server->hasPendingConnections(); }))
        return nullptr;
    return server->nextPendingConnection();
}

void tst_I_HttpClient::awaitClose()
{
    // If the close has already happened, its signal will not come again and waiting for it would
    // time out; the state is therefore looked at first.
    if (peer->state() != QAbstractSocket::UnconnectedState) {
        QSignalSpy closed(peer.get(), &QTcpSocket::disconnected);
        QVERIFY(closed.wait());
    }
    QCOMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    // Picks up bytes that are still buffered after the close.
    reply += peer->readAll();
}

void tst_I_HttpClient::answers_data()
{
    QTest::addColumn<QStringList>("supported");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("calls");

    const QStringList get{"GET"};
    // The lower-case "get" is listed as supported to reach the case of a method that is allowed
    // but leads to no page.
    const QStringList many{"GET", "POST", "HEAD", "get"};

    QTest::newRow("get with headers") << get << QByteArray("GET /status HTTP/1.1\r\nHost: unit\r\n\r\n")
                                      << page("/status") << QStringList{"GET /status "};
    // The path is decoded before it is passed on, %20 to a space, and the query is split off at
    // the question mark.
    QTest::newRow("percent-decoded path and query") << get << QByteArray("GET /a%20b?x=1&y=2 HTTP/1.0\r\n\r\n")
                                                    << page("/a b") << QStringList{"GET /a b x=1&y=2"};
    // The ampersand of "&amp" in the request is plain text, so it is escaped once more to
    // "&amp;amp" on the page, while the noted call keeps the decoded characters.
    QTest::newRow("markup in the path is escaped")
        << get << QByteArray("GET /%3Cscript%3E&amp HTTP/1.0\r\n\r\n") << page("/&lt;script&gt;&amp;amp")
        << QStringList{"GET /<script>&amp "};
    QTest::newRow("utf-8 path") << get << QByteArray("GET /%C3%A9t%C3%A9 HTTP/1.0\r\n\r\n")
                                << page(QString::fromUtf8("/\xc3\xa9t\xc3\xa9"))
                                << QStringList{QString::fromUtf8("GET /\xc3\xa9t\xc3\xa9 ")};
    // A zero byte ends the head just as a blank line does; the text after it has no influence on
    // the answer.
    QTest::newRow("request ends at a zero byte")
        << get << QByteArray("GET /z HTTP/1.0") + '\0' + "no blank line follows" << page("/z")
        << QStringList{"GET /z "};
    QTest::newRow("post") << many << QByteArray("POST /form HTTP/1.0\r\n\r\n") << page("/form")
                          << QStringList{"POST /form "};
    QTest::newRow("head") << many << QByteArray("HEAD / HTTP/1.0\r\n\r\n") << page("/") << QStringList{"HEAD / "};
    QTest::newRow("supported method without a page gets headers only")
        << many << QByteArray("get / HTTP/1.0\r\n\r\n") << kHeaders << QStringList{};
    QTest::newRow("unsupported method") << get << QByteArray("DELETE / HTTP/1.0\r\n\r\n") << kMethodNotAllowed
                                        << QStringList{};
    // These last rows have no method and path to separate, so they get 400 rather than the 405 of
    // a readable but unsupported method.
    QTest::newRow("blank request") << get << QByteArray("\r\n\r\n") << kBadRequest << QStringList{};
    QTest::newRow("zero byte only") << get << QByteArray(1, '\0') << kBadRequest << QStringList{};
    QTest::newRow("request line without a space")
        << get << QByteArray("GARBAGE\r\nHost: unit\r\n\r\n") << kBadRequest << QStringList{};
}

void tst_I_HttpClient::answers()
{
    QFETCH(QStringList, supported);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, calls);

    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    auto* http = new TestHttpClient(accepted, supported);
    client = http;
    peer->write(request);
    awaitClose();
    QCOMPARE(reply, expected);
    // Read through the plain pointer after the close, which works because the default delete delay
    // has not passed yet.
    QCOMPARE(http->calls, calls);
}

void tst_I_HttpClient::baseRefusesEveryMethod()
{
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    // The base without overrides supports no method, so even GET is refused with 405.
    client = new I_HttpClient(accepted);
    peer->write("GET / HTTP/1.0\r\n\r\n");
    awaitClose();
    QCOMPARE(reply, kMethodNotAllowed);
}

void tst_I_HttpClient::splitRequestAnsweredOnceWhole()
{
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    auto* http = new TestHttpClient(accepted, {"GET"});
    client = http;
    // Watches the server's end, so the test knows when a piece has arrived there and not merely
    // that it was sent.
    QSignalSpy serverReads(accepted, &QTcpSocket::readyRead);

    // The last piece completes the blank line that ends the head.
    for (const char* piece : {"GET /sta", "tus HTTP/1.0\r\nHost: unit\r\n", "\r"}) {
        peer->write(piece);
        // Waiting here keeps the pieces apart; sent back to back they could arrive as one read.
        // After the third piece the head ends in "\r\n\r", one byte short, so there must be no
        // call, no queued answer and no close.
        QVERIFY(serverReads.wait());
        QVERIFY(http->calls.isEmpty());
        QCOMPARE(accepted->bytesToWrite(), qint64(0));
        QCOMPARE(peer->state(), QAbstractSocket::ConnectedState);
    }
    peer->write("\n");
    awaitClose();
    QCOMPARE(reply, page("/status"));
    QCOMPARE(http->calls, QStringList{"GET /status "});
}

void tst_I_HttpClient::requestSizeIsBounded_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expectedStart");

    const QByteArray line = "GET / HTTP/1.0\r\n";
    // The first line has 16 bytes and the blank line with the preceding line end has 4, so line,
    // filler and ending add up to exactly MaxRequestSize.
    const QByteArray filler(I_HttpClient::MaxRequestSize - line.size() - 4, 'a');
    QTest::newRow("head that just fits") << line + filler + "\r\n\r\n" << kHeaders;
    // Reaching the limit without the end of the head is enough for the refusal; no further byte is
    // needed.
    QTest::newRow("limit reached without a blank line")
        << QByteArray(I_HttpClient::MaxRequestSize, 'a') << kTooLarge;
    // The extra b moves the end of the head to MaxRequestSize + 1.
    QTest::newRow("blank line one byte past the limit") << line + filler + "b\r\n\r\n" << kTooLarge;
}

void tst_I_HttpClient::requestSizeIsBounded()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expectedStart);

    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    client = new TestHttpClient(accepted, {"GET"});
    peer->write(request);
    awaitClose();
    // Only the start is compared, because the head that fits is followed by a whole page. A
    // failure shows the first 80 bytes.
    QVERIFY2(reply.startsWith(expectedStart), reply.left(80).constData());
}

// A peer that keeps sending loses its connection; its reply may be lost to the
// reset that closing on unread bytes causes, so only the close is checked.
void tst_I_HttpClient::floodIsCutOff()
{
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    auto* http = new TestHttpClient(accepted, {"GET"});
    client = http;
    peer->write(QByteArray(8 * I_HttpClient::MaxRequestSize, 'a'));
    awaitClose();
    QVERIFY(http->calls.isEmpty());
}

// A head that never ends does not hold the connection.
void tst_I_HttpClient::unfinishedHeadTimesOut()
{
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    // Only the idle time is cut to 50 ms; the delete delay keeps its default so that calls can be
    // read afterwards.
    auto* http = new TestHttpClient(accepted, {"GET"}, I_HttpClient::DefaultDeleteDelayMs, 50);
    client = http;
    // Ends with a single line end, so the head stays open and nothing but the timeout can finish
    // it.
    peer->write("GET /status HTTP/1.0\r\nHost: unit\r\n");
    awaitClose();
    QCOMPARE(reply, QByteArray("HTTP/1.0 408 Request Timeout\r\n\r\n"));
    QVERIFY(http->calls.isEmpty());
}

// What one connection holds counts against the others; the head that would
// pass the shared budget is refused, and the first is still answered.
void tst_I_HttpClient::headsShareOneBudget()
{
    // Large enough for either head but not for both: the first sends 68 bytes and the second 89,
    // together 157. The 4 bytes that complete the first bring it to 72, still within 100.
    const auto budget = std::make_shared<ByteBudget>(100);
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    auto* first = new TestHttpClient(accepted, {"GET"});
    first->shareBudget(budget);
    client = first;
    peer->write("GET /first HTTP/1.0\r\nX-Pad: " + QByteArray(40, 'a'));
    // The first head must be held before the second is sent, or the second could be the one that
    // gets the room.
    QTRY_VERIFY(budget->held() > 40);

    QTcpSocket otherPeer;
    otherPeer.connectToHost(server->serverAddress(), server->serverPort());
    QVERIFY(QTest::qWaitFor([this] { return server->hasPendingConnections(); }));
    QPointer<TestHttpClient> second = new TestHttpClient(server->nextPendingConnection(), {"GET"});
    second->shareBudget(budget);
    otherPeer.write("GET /second HTTP/1.0\r\nX-Pad: " + QByteArray(60, 'b'));
    QByteArray refused;
    QTRY_VERIFY((refused += otherPeer.readAll()).size() > 0 || otherPeer.state() == QAbstractSocket::UnconnectedState);
    // The expression is evaluated again on each try, so bytes that arrive later are appended until
    // the answer is complete.
    QTRY_COMPARE(refused += otherPeer.readAll(), QByteArray("HTTP/1.0 503 Service Unavailable\r\n\r\n"));

    peer->write("\r\n\r\n");
    awaitClose();
    QVERIFY(reply.startsWith("HTTP/1.0 200 Ok"));
    // Both the answered and the refused head have given their bytes back by now.
    QCOMPARE(budget->held(), 0);
    delete second.data();
}

void tst_I_HttpClient::deletesItselfAfterClose_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("after its answer") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    // An empty request stands for a peer that hangs up without sending anything.
    QTest::newRow("peer leaves without a request") << QByteArray();
}

void tst_I_HttpClient::deletesItselfAfterClose()
{
    QFETCH(QByteArray, request);

    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    // No delete delay, so the object goes as soon as the event loop gets to it after the close.
    client = new TestHttpClient(accepted, {"GET"}, 0);
    QPointer<QTcpSocket> socket = accepted;
    if (request.isEmpty())
        peer->disconnectFromHost();
    else
        peer->write(request);
    awaitClose();
    QTRY_VERIFY(client.isNull());
    // The accepted socket goes together with its client; checked without a retry, so it may not
    // outlive it.
    QVERIFY(socket.isNull());
}

void tst_I_HttpClient::disconnectFromHostFromAnyThread()
{
    QThread httpClients;
    httpClients.start();
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    // Not stored in client: cleanup would otherwise delete, from the test's thread, an object that
    // lives on another one.
    auto* http = new TestHttpClient(accepted, {"GET"}, 0);
    bool gone = false;
    // Queued to the test object, so the flag is written and read on the same thread although the
    // client is destroyed on its own.
    connect(http, &QObject::destroyed, this, [&gone] { gone = true; }, Qt::QueuedConnection);
    http->moveToThread(&httpClients);

    http->disconnectFromHost();
    awaitClose();
    // Deletion needs the event loop of httpClients, so the thread may be told to quit only after
    // it has happened.
    QTRY_VERIFY(gone);
    QVERIFY(reply.isEmpty());
    httpClients.quit();
    QVERIFY(httpClients.wait());
}

void tst_I_HttpClient::hostIpIsLocalAddress()
{
    QTcpSocket* accepted = accept();
    QVERIFY(accepted);
    client = new I_HttpClient(accepted);
    // The address is that of the server's end of the connection, here the loopback address the
    // server listens on.
    const Network host = client->getHostIp();
    QCOMPARE(host.toString(), QString("127.0.0.1"));
    QVERIFY(!host.DHCP);
}

void tst_I_HttpClient::jsonValueToString_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("true") << QJsonValue(true) << "true";
    QTest::newRow("false") << QJsonValue(false) << "false";
    QTest::newRow("whole number") << QJsonValue(60) << "60";
    QTest::newRow("fraction") << QJsonValue(0.25) << "0.25";
    QTest::newRow("negative") << QJsonValue(-0.5) << "-0.5";
    // Numbers carry six significant digits: 1234567 is rounded to 1.23457e+06, while 60 stays
    // "60".
    QTest::newRow("seven digits go to exponent") << QJsonValue(1234567) << "1.23457e+06";
    QTest::newRow("small number") << QJsonValue(0.00001) << "1e-05";
    QTest::newRow("six significant digits") << QJsonValue(3.14159265) << "3.14159";
    QTest::newRow("text is escaped") << QJsonValue("a<b>&\"c\"") << "a&lt;b&gt;&amp;&quot;c&quot;";
    QTest::newRow("null") << QJsonValue() << "null";
    // A missing value reads the same as an explicit null, so a table cell is not left blank for
    // it.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "null";
    QTest::newRow("array") << QJsonValue(QJsonArray{1, 2.5, "x"}) << "1, 2.5, x";
    QTest::newRow("empty array") << QJsonValue(QJsonArray{}) << "";
    // Inner elements join the same comma-separated list without brackets, and text is escaped at
    // each level.
    QTest::newRow("nested array flattens") << QJsonValue(QJsonArray{QJsonArray{1, 2}, "<"}) << "1, 2, &lt;";
    QTest::newRow("object") << QJsonValue(QJsonObject{{"k", 1}}) << kTableHead + row("k", "1") + "</table>";
}

void tst_I_HttpClient::jsonValueToString()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, text);
    QCOMPARE(TestHttpClient::jsonValueToString(value), text);
}

void tst_I_HttpClient::jsonToHtmlTable()
{
    // Key b is given first, but QJsonObject sorts its keys, so the row for a is expected on top.
    // Its object value becomes a table inside the cell and is not escaped again.
    const QJsonObject record{{"b", QJsonArray{1, 2.5, "x"}}, {"a", QJsonObject{{"c", QJsonValue()}}}};
    const QString nested = kTableHead + row("c", "null") + "</table>";
    QCOMPARE(TestHttpClient::jsonToHtmlTable(record), kTableHead + row("a", nested) + row("b", "1, 2.5, x") + "</table>");

    // Keys are escaped as well as values, since both can hold markup.
    QCOMPARE(TestHttpClient::jsonToHtmlTable({{"<td>", "</td>"}}),
             kTableHead + row("&lt;td&gt;", "&lt;/td&gt;") + "</table>");
    // An empty object still gives the heading row and a closed table.
    QCOMPARE(TestHttpClient::jsonToHtmlTable({}), kTableHead + "</table>");
}

ORVANE_TEST_GUILESS_MAIN(tst_I_HttpClient)
#include "tst_I_HttpClient.moc"
