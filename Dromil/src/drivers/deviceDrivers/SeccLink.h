#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "drivers/deviceDrivers/CancelFlag.h"
#include "drivers/deviceDrivers/V2gtpFrameReader.h"

#include <QHostAddress>

#include <cstddef>

// The TCP connection to the charger's communication controller: the connect
// with its retries over local ports from 49152 up, and one request frame out
// and one response frame in.
class SeccLink
{
public:
    static constexpr quint16 firstLocalPort = 49152;
    static constexpr int maxFailures = 10;
    static constexpr int connectTimeoutMs = 5000;
    static constexpr int retryPauseMs = 1000;

    SeccLink(I_Clock& clock, CancelFlag& cancel) : clock(clock), cancel(cancel), reader(clock, cancel) {}

    // localPort: the last local port used; it moves on with every attempt.
    ErrorCodeString connect(I_TcpSocket& socket, const QHostAddress& local, quint16& localPort,
                            const QHostAddress& secc, quint16 seccPort);
    // Drops what is waiting, sends the request frame and reads one EXI
    // response frame.
    ErrorCodeString exchange(I_TcpSocket& socket, const quint8* request, size_t requestSize, quint8* response,
                             size_t capacity, size_t& responseSize, int timeoutMs, bool allowCancel);

private:
    I_Clock& clock;
    CancelFlag& cancel;
    V2gtpFrameReader reader;
};
