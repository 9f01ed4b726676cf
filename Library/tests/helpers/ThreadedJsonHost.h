#pragma once

#include "LoopbackThread.h"
#include "TestJsonClient.h"

#include <QPointer>
#include <QVector>

// The real unit end of the protocol on a thread of its own, as a program's
// "Json Clients" thread holds it, so that a client may wait for it blocking.
// Accepted sockets look as they do on the unit's all-addresses listener.
// Client is TestJsonClient or a class derived from it.
template<typename Client = TestJsonClient>
class ThreadedJsonHost
{
public:
    // setup prepares each new connection object on the unit's thread.
    explicit ThreadedJsonHost(const std::function<void(Client*)>& setup = {},
                              const JsonClientSettings& settings = quickSettings())
        : listener(
            [this, setup, settings](QTcpSocket* socket, QObject* root) {
                auto* client = new Client(socket, settings);
                client->setParent(root);
                if (setup)
                    setup(client);
                clients.append(client);
            },
            true)
    {
    }

    // Wrong digests answered at once.
    static JsonClientSettings quickSettings()
    {
        JsonClientSettings settings;
        settings.failedResponseDelayMs = 0;
        return settings;
    }

    quint16 port() const { return listener.port(); }

    // Runs f with the latest connection object on the unit's thread. The
    // object exists once a request has been answered on it (null before any).
    void withLatest(const std::function<void(Client*)>& f)
    {
        listener.run([this, f] { f(clients.isEmpty() ? nullptr : clients.last().data()); });
    }

private:
    QVector<QPointer<Client>> clients; // used on the unit's thread only
    LoopbackThread listener;           // last: stops before the members it uses go
};
