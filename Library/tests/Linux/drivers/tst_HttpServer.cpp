#include "Linux/drivers/HttpServer.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/I_HttpClient.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {
// Answers GET with the name of the thread it runs on.
class ThreadNamePage : public I_HttpClient
{
public:
    explicit ThreadNamePage(QTcpSocket* socket) : I_HttpClient(socket, 0) {}

protected:
    bool isMethodSupported(const QString& method) const override { return method == QLatin1String("GET"); }
    void processGetMethod(const QString&, const QUrlQuery&, QTextStream& response) override
    {
        response << QThread::currentThread()->objectName();
    }
};

// A browser's end: connects at once, sends when asked, collects the answer
// until the server closes.
class Browser
{
public:
    explicit Browser(quint16 port)
    {
        QSignalSpy connected(&socket, &QTcpSocket::connected);
        socket.connectToHost(QHostAddress::LocalHost, port);
        connected.wait(5000);
    }

    QByteArray get(const QByteArray& path = "/")
    {
        socket.write("GET " + path + " HTTP/1.0\r\n\r\n");
        return answer();
    }

    QByteArray answer()
    {
        QByteArray received;
        const bool closed = QTest::qWaitFor([&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        });
        return closed ? received + socket.readAll() : received + "(still open)";
    }

    QTcpSocket socket;
};
}

class tst_HttpServer : public QObject
{
    Q_OBJECT

private slots:
    void pagesServedOnTheirOwnThread();
    void peersPastTheCapTurnedAway();
};

void tst_HttpServer::pagesServedOnTheirOwnThread()
{
    HttpServer server([](QTcpSocket* socket) { return new ThreadNamePage(socket); });
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Browser browser(server.serverPort());
    QVERIFY(browser.get().endsWith("\r\n\r\nHttp Clients"));
}

// Peers that hold a connection with an unfinished head count; the one past
// the cap is answered 503 at once, and a place that frees up is taken again.
void tst_HttpServer::peersPastTheCapTurnedAway()
{
    PeerServerLimits limits = HttpServer::defaultLimits();
    limits.maxConnections = 2;
    HttpServer server([](QTcpSocket* socket) { return new ThreadNamePage(socket); }, limits);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto first = std::make_unique<Browser>(server.serverPort());
    Browser second(server.serverPort());
    first->socket.write("GET / HTTP/1.0\r\n");
    second.socket.write("GET / HTTP/1.0\r\n");
    QTRY_COMPARE(server.connectionCount(), 2);

    Browser third(server.serverPort());
    QCOMPARE(third.answer(), QByteArray("HTTP/1.0 503 Service Unavailable\r\n\r\n"));

    first->socket.write("\r\n");
    QVERIFY(first->answer().startsWith("HTTP/1.0 200 Ok"));
    QTRY_COMPARE(server.connectionCount(), 1);
    Browser fourth(server.serverPort());
    QVERIFY(fourth.get().endsWith("Http Clients"));
}

ORVANE_TEST_GUILESS_MAIN(tst_HttpServer)
#include "tst_HttpServer.moc"
