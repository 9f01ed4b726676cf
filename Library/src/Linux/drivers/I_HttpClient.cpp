#include "I_HttpClient.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonArray>
#include <QStringList>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {

const char kBadRequest[] = "HTTP/1.0 400 Bad Request\r\n\r\n";
const char kMethodNotAllowed[] = "HTTP/1.0 405 Method Not Allowed\r\n\r\n";
const char kTooLarge[] = "HTTP/1.0 431 Request Header Fields Too Large\r\n\r\n";
const char kTimeout[] = "HTTP/1.0 408 Request Timeout\r\n\r\n";
const char kBusy[] = "HTTP/1.0 503 Service Unavailable\r\n\r\n";

const char kHeadEnd[] = "\r\n\r\n";
const int kHeadEndLength = 4;

using PageWriter = void (I_HttpClient::*)(const QString&, const QUrlQuery&, QTextStream&);

// Length of the request text in `data`: up to the first zero byte or the blank
// line that ends the head, whichever comes first; -1 while neither has arrived.
// Bytes before `from` are known to hold neither, save the tail of a line end.
int requestLength(const QByteArray& data, int from)
{
    const int zero = data.indexOf('\0', from);
    const int blank = data.indexOf(kHeadEnd, qMax(0, from - (kHeadEndLength - 1)));
    if (zero < 0 || blank < 0)
        return qMax(zero, blank);
    return qMin(zero, blank);
}

} // namespace

I_HttpClient::I_HttpClient(QTcpSocket* tcpSocket, int deleteDelayMs, int idleTimeoutMs)
    : QObject(nullptr), socket(tcpSocket), idleTimer(new QTimer(this))
{
    socket->setParent(this);
    idleTimer->setSingleShot(true);
    connect(idleTimer, &QTimer::timeout, this, [this] {
        if (!done)
            refuse(kTimeout);
    });
    idleTimer->start(idleTimeoutMs);
    // Qt's own buffer is bounded too, so a flood stays in the kernel, not here.
    socket->setReadBufferSize(MaxRequestSize);
    connect(socket, &QTcpSocket::readyRead, this, &I_HttpClient::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this, deleteDelayMs] {
        QTimer::singleShot(deleteDelayMs, this, &QObject::deleteLater);
    });
}

I_HttpClient::~I_HttpClient()
{
    // The client is half destroyed: nothing the closing socket emits may reach it.
    socket->disconnect(this);
    socket->close();
}

void I_HttpClient::disconnectFromHost()
{
    // Queued to the client's thread, so any thread may ask.
    QTimer::singleShot(0, this, [this] {
        socket->close();
        socket->disconnectFromHost();
    });
}

void I_HttpClient::shareBudget(std::shared_ptr<ByteBudget> budget)
{
    holding.attach(std::move(budget));
}

Network I_HttpClient::getHostIp() const
{
    return Network(socket->localAddress().toIPv4Address(), false);
}

void I_HttpClient::processGetMethod(const QString&, const QUrlQuery&, QTextStream&) {}

void I_HttpClient::processPostMethod(const QString&, const QUrlQuery&, QTextStream&) {}

void I_HttpClient::processHeadMethod(const QString&, const QUrlQuery&, QTextStream&) {}

bool I_HttpClient::isMethodSupported(const QString&) const
{
    return false;
}

// A request may arrive in several segments: it is answered once, when its head
// is complete.
void I_HttpClient::onReadyRead()
{
    if (done)
        return;
    const int searched = received.size();
    const qint64 incoming = qMin<qint64>(socket->bytesAvailable(), MaxRequestSize - received.size());
    if (!holding.set(received.size() + incoming)) {
        refuse(kBusy);
        return;
    }
    received += socket->read(incoming);
    const int length = requestLength(received, searched);
    if (length >= 0) {
        answer(QString::fromUtf8(received.left(length)));
    } else if (received.size() >= MaxRequestSize) {
        qWarning() << Q_FUNC_INFO << "Request from" << socket->peerAddress().toString() << "exceeds"
                   << MaxRequestSize << "bytes";
        refuse(kTooLarge);
    }
}

void I_HttpClient::answer(const QString& head)
{
    done = true;
    received.clear();
    holding.set(0);
    idleTimer->stop();

    const QString requestLine = head.split(QStringLiteral("\r\n")).constFirst();
    if (!requestLine.contains(QLatin1Char(' '))) {
        refuse(kBadRequest);
        return;
    }
    const QStringList parts = requestLine.split(QLatin1Char(' '));
    const QString& method = parts.at(0);
    if (!isMethodSupported(method)) {
        refuse(kMethodNotAllowed);
        return;
    }

    QTextStream response(socket);
    response.setCodec("UTF-8");
    response << "HTTP/1.0 200 Ok\r\n"
             << "Content-Type: text/html; charset=\"utf-8\"\r\n"
             << "\r\n";

    const QUrl url(QStringLiteral("http://") + getHostIp().toString() + parts.at(1));
    static const struct
    {
        const char* method;
        PageWriter write;
    } writers[] = {
        {"GET", &I_HttpClient::processGetMethod},
        {"POST", &I_HttpClient::processPostMethod},
        {"HEAD", &I_HttpClient::processHeadMethod},
    };
    for (const auto& writer : writers) {
        if (method == QLatin1String(writer.method))
            (this->*writer.write)(url.path(QUrl::FullyDecoded), QUrlQuery(url), response);
    }

    response.flush();
    socket->disconnectFromHost();
}

void I_HttpClient::refuse(const char* statusLine)
{
    done = true;
    received.clear();
    holding.set(0);
    idleTimer->stop();
    socket->write(statusLine);
    socket->disconnectFromHost();
}

QString I_HttpClient::jsonToHtmlTable(const QJsonObject& jsonObj)
{
    QString html = QStringLiteral("<table><colgroup><col style=\"width: 200px;\"><col style=\"width: 300px;\">"
                                  "</colgroup><tr><th>Parameter</th><th>Value</th></tr>");
    for (auto it = jsonObj.constBegin(); it != jsonObj.constEnd(); ++it) {
        html += QStringLiteral("<tr><td class=\"left-align\">") + it.key().toHtmlEscaped()
                + QStringLiteral("</td><td class=\"center-align\">") + jsonValueToString(it.value())
                + QStringLiteral("</td></tr>");
    }
    return html + QStringLiteral("</table>");
}

QString I_HttpClient::jsonValueToString(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 6);
    case QJsonValue::String:
        return value.toString().toHtmlEscaped();
    case QJsonValue::Array: {
        QStringList texts;
        for (const QJsonValue& element : value.toArray())
            texts << jsonValueToString(element);
        return texts.join(QStringLiteral(", "));
    }
    case QJsonValue::Object:
        return jsonToHtmlTable(value.toObject());
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}
