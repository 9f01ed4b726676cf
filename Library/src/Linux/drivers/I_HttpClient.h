#pragma once

#include "Common/structs/Network.h"
#include "Linux/drivers/tcp/ByteBudget.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <memory>

class QTcpSocket;
class QTextStream;
class QTimer;

// One connection of a unit's diagnostics web server: reads a single request,
// answers it in HTTP/1.0 with a page the subclass writes, and closes. The
// client and its socket live on one thread; only disconnectFromHost() may be
// called from elsewhere. A head that does not arrive within the idle time is
// answered 408 and closed.
class I_HttpClient : public QObject
{
    Q_OBJECT

public:
    // A request head (request line and headers up to the blank line) longer
    // than this is refused, so a peer cannot make the server hold more.
    static constexpr int MaxRequestSize = 16 * 1024;
    // How long a client outlives its closed connection before deleting itself.
    static constexpr int DefaultDeleteDelayMs = 5000;
    // How long a peer has to send its whole request head.
    static constexpr int DefaultIdleTimeoutMs = 10000;

    explicit I_HttpClient(QTcpSocket* tcpSocket, int deleteDelayMs = DefaultDeleteDelayMs,
                          int idleTimeoutMs = DefaultIdleTimeoutMs);
    ~I_HttpClient() override;

    void disconnectFromHost();
    Network getHostIp() const;

    // Counts the unfinished head in a budget shared with the server's other
    // connections; a peer that would take it past its limit is answered 503.
    void shareBudget(std::shared_ptr<ByteBudget> budget);

protected:
    // Each writes the HTML body of the page for `path`; the status line and
    // headers are already written.
    virtual void processGetMethod(const QString& path, const QUrlQuery& query, QTextStream& response);
    virtual void processPostMethod(const QString& path, const QUrlQuery& query, QTextStream& response);
    virtual void processHeadMethod(const QString& path, const QUrlQuery& query, QTextStream& response);
    virtual bool isMethodSupported(const QString& method) const;

    // Record tables for the pages; every text taken from the data is escaped.
    static QString jsonToHtmlTable(const QJsonObject& jsonObj);
    static QString jsonValueToString(const QJsonValue& value);

private slots:
    void onReadyRead();

private:
    void answer(const QString& head);
    void refuse(const char* statusLine);

    QTcpSocket* socket;
    QByteArray received;
    QTimer* idleTimer;
    ByteBudget::Holding holding;
    bool done = false;
};
