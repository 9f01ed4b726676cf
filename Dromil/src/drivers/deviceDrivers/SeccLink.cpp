#include "drivers/deviceDrivers/SeccLink.h"

#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/exi/V2gtpHeader.h"

#include <QDebug>

namespace {
constexpr int lastPort = 65535;
}

ErrorCodeString SeccLink::connect(I_TcpSocket& socket, const QHostAddress& local, quint16& localPort,
                                  const QHostAddress& secc, quint16 seccPort)
{
    int port = localPort + 1;
    if (port < firstLocalPort || port > lastPort)
        port = firstLocalPort;
    int bindFailures = 0;
    int connectFailures = 0;
    for (;;) {
        localPort = quint16(port);
        if (cancel.take())
            return PlcError::failure("Forced to cancel communication!");
        if (!socket.bind(local, localPort)) {
            if (++bindFailures >= maxFailures)
                return PlcError::failure("Failed to bind TCP socket!");
        } else {
            qInfo() << Q_FUNC_INFO << "TCP SOCKET BOUND:" << local.toString() << localPort;
            if (socket.connectTo(secc, seccPort, connectTimeoutMs)) {
                qInfo() << Q_FUNC_INFO << "TCP CONNECTED TO CHARGER:" << secc.toString() << seccPort;
                return ErrorCodeString();
            }
            if (++connectFailures >= maxFailures)
                return PlcError::failure("TCP Connection to EVSE failed! Maximum retries reached!");
            clock.sleepMs(retryPauseMs);
        }
        if (++port > lastPort)
            return PlcError::failure("TCP Connection to EVSE failed! Maximum port number reached");
    }
}

ErrorCodeString SeccLink::exchange(I_TcpSocket& socket, const quint8* request, size_t requestSize, quint8* response,
                                   size_t capacity, size_t& responseSize, int timeoutMs, bool allowCancel)
{
    socket.discardPending();
    socket.write(reinterpret_cast<const char*>(request), qint64(requestSize));
    return reader.read(socket, response, capacity, V2gtpHeader::exiPayload, timeoutMs, allowCancel, responseSize);
}
