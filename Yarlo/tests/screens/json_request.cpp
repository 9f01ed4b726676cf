// Sends one request of the JSON command protocol to a console, as a remote
// program would, after the handshake and the elevated access; prints the reply.
// How the screenshot run raises what a remote client raises.
//   json_request PORT '{"command": ...}'
#include "Common/drivers/JsonUnit.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: json_request PORT REQUEST\n");
        return 2;
    }
    const QJsonObject request = QJsonDocument::fromJson(QByteArray(argv[2])).object();
    JsonUnit unit(QStringLiteral("127.0.0.1"));
    unit.setServerPort(quint16(QByteArray(argv[1]).toUInt()));
    if (request.isEmpty() || !unit.connectToHostWithSyncTimeout(5000))
        return 1;
    ErrorCodeString err = unit.handshake();
    if (err.errorCode == 0)
        err = unit.requestElevatedAccess();
    QJsonObject reply;
    if (err.errorCode == 0)
        err = unit.blockingSendRecievePacket(request, &reply, 5000);
    std::printf("%s\n", QJsonDocument(reply).toJson(QJsonDocument::Compact).constData());
    if (err.errorCode != 0)
        std::fprintf(stderr, "%s\n", qPrintable(err.toString()));
    return err.errorCode == 0 ? 0 : 1;
}
