#pragma once

#include "TestJsonClient.h"

#include <QPointer>
#include <QTcpServer>
#include <QVector>

// A loopback listener on a port the system picks that wraps each accepted
// socket in a TestJsonClient on the test's own thread. The connections share
// `budget` when one is given.
class JsonTestHost
{
public:
    explicit JsonTestHost(const JsonClientSettings& settings = JsonClientSettings(),
                          const QString& dbPath = QString(), std::shared_ptr<ByteBudget> budget = nullptr)
        : settings(settings), dbPath(dbPath), budget(std::move(budget))
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                clients.append(new TestJsonClient(socket, this->settings, this->dbPath));
                if (this->budget)
                    clients.last()->shareBudget(this->budget);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    ~JsonTestHost()
    {
        for (const QPointer<TestJsonClient>& client : clients)
            delete client.data();
    }

    quint16 port() const { return server.serverPort(); }

    // The connection object of the latest accepted socket (null before).
    TestJsonClient* last() const { return clients.isEmpty() ? nullptr : clients.last().data(); }

    JsonClientSettings settings;
    QString dbPath;
    std::shared_ptr<ByteBudget> budget;
    QTcpServer server;
    QVector<QPointer<TestJsonClient>> clients;
};
