#include "JsonServer.h"

#include "Linux/drivers/I_JsonClient.h"

#include <QPointer>
#include <QTcpSocket>

JsonServer::JsonServer(ClientFactory factory, QObject* parent)
    : QObject(parent), factory(std::move(factory)), server(this), clientRoot(new QObject)
{
    clientThread.setObjectName(QStringLiteral("Json Clients"));
    clientRoot->moveToThread(&clientThread);
    clientThread.start();
    connect(&server, &QTcpServer::newConnection, this, &JsonServer::acceptConnections);
}

JsonServer::~JsonServer()
{
    server.close();
    QObject* root = clientRoot;
    QMetaObject::invokeMethod(root, [root] { delete root; }, Qt::BlockingQueuedConnection);
    clientThread.quit();
    clientThread.wait();
}

bool JsonServer::listen(const QHostAddress& address, quint16 port)
{
    return server.listen(address, port);
}

void JsonServer::acceptConnections()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        I_JsonClient* client = factory(socket);
        if (!client) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        client->setParent(nullptr);
        client->moveToThread(&clientThread);
        // Adopted on its own thread, where the root's other children come and go.
        QPointer<I_JsonClient> adopted(client);
        QObject* root = clientRoot;
        QMetaObject::invokeMethod(root, [adopted, root] {
            if (adopted)
                adopted->setParent(root);
        });
    }
}
