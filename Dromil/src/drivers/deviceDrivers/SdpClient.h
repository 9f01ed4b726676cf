#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"
#include "drivers/deviceDrivers/CancelFlag.h"
#include "drivers/deviceDrivers/PollRound.h"

#include <QByteArray>
#include <QHostAddress>

#include <array>

// The vehicle's side of SECC discovery: the SDP socket on the power-line
// interface and the request to the all-nodes group that the charger's
// communication controller answers with its address and port.
class SdpClient
{
public:
    static constexpr quint16 clientPort = 49458;
    static constexpr quint16 serverPort = 15118;
    static constexpr int rounds = 200;
    static constexpr int roundMs = 100;
    static constexpr int minResponseSize = 28;

    // What the bound socket stands on.
    struct Binding
    {
        QHostAddress address;
        std::array<quint8, 8> mac{}; // the interface's hardware address in the first 6
        int interfaceIndex = 0;
    };

    struct Secc
    {
        QHostAddress address;
        quint16 port = 0;
    };

    SdpClient(I_Clock& clock, CancelFlag& cancel) : clock(clock), cancel(cancel) {}

    static QHostAddress group();
    static QByteArray request();

    // Binds the socket to the interface's first usable IPv6 address and joins
    // the group there.
    static ErrorCodeString bindSocket(I_UdpSocket& socket, const QString& interfaceName,
                                      const I_PlatformFactory::InterfaceAddressing& addressing, Binding& binding);
    // Sends the request and judges the answer; a link-local SECC address
    // carries the interface's scope.
    ErrorCodeString discover(I_UdpSocket& socket, const Binding& binding, const QString& interfaceName, Secc& secc);

    // Sends one datagram to the group and takes the first answer that
    // arrives on the bound interface.
    ErrorCodeString exchange(I_UdpSocket& socket, const QByteArray& datagram, int interfaceIndex, QByteArray& response);
    static ErrorCodeString validateHeader(const QByteArray& data, quint16 payloadType, quint32 payloadLength);

private:
    I_Clock& clock;
    CancelFlag& cancel;
};
