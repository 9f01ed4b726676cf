// What a browser, or anything else, sends the console's diagnostics web
// server on one connection: bytes in pieces of any size, taken by the
// console's own connection object from its socket (the far end of a socket
// pair) as the server hands it over, then the end of the stream. Checks the
// answer against what the bytes ask, judged here on the bytes: nothing until
// the head ends (a blank line or a zero byte) within 16 KiB, 431 when it does
// not, 400 for a request line without a space, 405 for any method but GET,
// else 200 with the page's HTML header.
#include "Linux/drivers/I_HttpClient.h"
#include "drivers/HttpClient.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The status line the bytes call for; empty when they call for none.
QByteArray expectedStatus(const QByteArray& request)
{
    const QByteArray head = request.left(I_HttpClient::MaxRequestSize);
    const int zero = head.indexOf('\0');
    const int blank = head.indexOf("\r\n\r\n");
    const int end = zero < 0 ? blank : blank < 0 ? zero : qMin(zero, blank);
    if (end < 0)
        return request.size() >= I_HttpClient::MaxRequestSize ? "HTTP/1.0 431 " : "";
    const QString line = QString::fromUtf8(head.left(end)).split(QStringLiteral("\r\n")).constFirst();
    if (!line.contains(QLatin1Char(' ')))
        return "HTTP/1.0 400 ";
    if (line.section(QLatin1Char(' '), 0, 0) != QLatin1String("GET"))
        return "HTTP/1.0 405 ";
    return "HTTP/1.0 200 ";
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count <= 0)
            return bytes;
        bytes.append(buffer, int(count));
    }
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    static const auto records = std::make_shared<SharedConsoleRecords>();
    const int piece = 1 + data[0] * 64;
    const QByteArray request(reinterpret_cast<const char*>(data + 1), int(size - 1));
    int pair[2];
    require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0);
    auto* socket = new QTcpSocket;
    require(socket->setSocketDescriptor(pair[0]));
    auto* client = new HttpClient(socket, records, 3600 * 1000);

    QByteArray reply;
    for (int at = 0; at < request.size(); at += piece) {
        const int count = qMin(piece, request.size() - at);
        require(::send(pair[1], request.constData() + at, size_t(count), MSG_NOSIGNAL) == count
                || errno == EPIPE);
        QCoreApplication::processEvents();
        reply += readAll(pair[1]);
    }
    ::shutdown(pair[1], SHUT_WR);
    for (int round = 0; round < 100 && socket->state() != QAbstractSocket::UnconnectedState; ++round) {
        QCoreApplication::processEvents();
        reply += readAll(pair[1]);
    }
    require(socket->state() == QAbstractSocket::UnconnectedState);
    reply += readAll(pair[1]);
    delete client;
    ::close(pair[1]);

    const QByteArray status = expectedStatus(request);
    if (status.isEmpty()) {
        require(reply.isEmpty());
        return 0;
    }
    require(reply.startsWith(status));
    if (status.startsWith("HTTP/1.0 200"))
        require(reply.startsWith("HTTP/1.0 200 Ok\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n"));
    else
        require(reply.endsWith("\r\n\r\n") && reply.count("\r\n") == 2);
    return 0;
}
