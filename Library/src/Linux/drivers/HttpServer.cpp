#include "HttpServer.h"

#include "Linux/drivers/I_HttpClient.h"

#include <QPointer>
#include <QTcpSocket>

HttpServer::HttpServer(ClientFactory factory, QObject* parent)
    : QObject(parent), factory(std::move(factory)), server(this), clientRoot(new QObject)
{
    clientThread.setObjectName(QStringLiteral("Http Clients"));
    clientRoot->moveToThread(&clientThread);
    clientThread.start();
    connect(&server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

HttpServer::~HttpServer()
{
    server.close();
    QObject* root = clientRoot;
    QMetaObject::invokeMethod(root, [root] { delete root; }, Qt::BlockingQueuedConnection);
    clientThread.quit();
    clientThread.wait();
}

bool HttpServer::listen(const QHostAddress& address, quint16 port)
{
    return server.isListening() || server.listen(address, port);
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        I_HttpClient* client = factory(socket);
        if (!client) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        client->setParent(nullptr);
        client->moveToThread(&clientThread);
        // Adopted on its own thread, where the root's other children come and go.
        QPointer<I_HttpClient> adopted(client);
        QObject* root = clientRoot;
        QMetaObject::invokeMethod(root, [adopted, root] {
            if (adopted)
                adopted->setParent(root);
        });
    }
}
