#include "drivers/deviceDrivers/SdpClient.h"

#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/exi/V2gtpHeader.h"

#include <QDebug>
#include <QStringList>

namespace {
constexpr quint8 securityNone = 0x10;
constexpr quint8 transportTcp = 0x00;
constexpr quint32 sdpResponseLength = 20;

quint32 bigEndian32(const QByteArray& data, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(data[at + i]);
    return value;
}
}

QHostAddress SdpClient::group()
{
    return QHostAddress(QStringLiteral("FF02::1"));
}

QByteArray SdpClient::request()
{
    static const char bytes[] = {0x01, char(0xFE), char(0x90), 0x00, 0x00, 0x00, 0x00, 0x02, securityNone, transportTcp};
    return QByteArray(bytes, sizeof(bytes));
}

ErrorCodeString SdpClient::bindSocket(I_UdpSocket& socket, const QString& interfaceName,
                                      const I_PlatformFactory::InterfaceAddressing& addressing, Binding& binding)
{
    for (const QHostAddress& address : addressing.addresses) {
        if (address.protocol() != QAbstractSocket::IPv6Protocol || address == QHostAddress::LocalHostIPv6) {
            qWarning() << Q_FUNC_INFO << "Not ipv6 or localhost ipv6";
            continue;
        }
        if (!socket.bind(address, clientPort)) {
            qWarning() << Q_FUNC_INFO << "Failed to bind socket V2G_UDP_SDP_CLIENT_PORT";
            continue;
        }
        if (!socket.joinMulticastGroup(group(), interfaceName)) {
            qWarning() << Q_FUNC_INFO << "Failed to join multicast group SDP_MULTICAST_ADDRESS";
            // Unbound again, so that the next address can be tried.
            socket.close();
            continue;
        }
        binding.address = address;
        binding.interfaceIndex = addressing.index;
        binding.mac.fill(0);
        const QStringList parts = addressing.hardwareAddress.split(QLatin1Char(':'));
        for (int i = 0; i < 6 && i < parts.size(); ++i)
            binding.mac[size_t(i)] = quint8(parts[i].toUInt(nullptr, 16));
        return ErrorCodeString();
    }
    return PlcError::failure("Failed to bind and|or join muliticast group [SDP (UDP) socket]");
}

ErrorCodeString SdpClient::exchange(I_UdpSocket& socket, const QByteArray& datagram, int interfaceIndex,
                                    QByteArray& response)
{
    if (!socket.isBound())
        return PlcError::failure("UDP socket is not bounded!");
    if (socket.hasDatagram())
        socket.receive();
    socket.send(datagram, group(), serverPort);
    for (int round = 0; round < rounds; ++round) {
        if (cancel.take())
            return PlcError::failure("Forced to cancel communication!");
        if (!pollRound(clock, roundMs, [&](int ms) { return socket.waitForDatagram(ms); }))
            continue;
        while (socket.hasDatagram()) {
            const UdpDatagram received = socket.receive();
            // An answer from another interface is not the power-line charger's.
            if (received.interfaceIndex == interfaceIndex) {
                response = received.data;
                return ErrorCodeString();
            }
        }
    }
    return PlcError::failure("Failed to receive data!");
}

ErrorCodeString SdpClient::validateHeader(const QByteArray& data, quint16 payloadType, quint32 payloadLength)
{
    if (data.size() < int(V2gtpHeader::size))
        return PlcError::failure("SDP received packet has wrong data size.");
    if (quint8(data[0]) != 0x01)
        return PlcError::failure("Validate SDP header: Invalid SDP version.");
    if (quint8(data[1]) != 0xFE)
        return PlcError::failure("Validate SDP header: Invalid inverse SDP version.");
    if ((quint16(quint8(data[2])) << 8 | quint8(data[3])) != payloadType)
        return PlcError::failure("Validate SDP header: Invalid payload type.");
    if (bigEndian32(data, 4) != payloadLength)
        return PlcError::failure("Validate SDP header: Invalid payload length.");
    return ErrorCodeString();
}

ErrorCodeString SdpClient::discover(I_UdpSocket& socket, const Binding& binding, const QString& interfaceName,
                                    Secc& secc)
{
    QByteArray response;
    const ErrorCodeString sent = exchange(socket, request(), binding.interfaceIndex, response);
    if (sent.errorCode != 0)
        return sent;
    if (response.size() < minResponseSize)
        return PlcError::failure("Received data from SDP must be 28 bytes or higher!");
    const ErrorCodeString header = validateHeader(response, V2gtpHeader::sdpResponse, sdpResponseLength);
    if (header.errorCode != 0)
        return header;
    if (quint8(response[26]) != securityNone)
        return PlcError::failure("Received data from SDP has a wrong SECC security!");
    if (quint8(response[27]) != transportTcp)
        return PlcError::failure("Received data from SDP has a wrong protocol!");
    Q_IPV6ADDR bytes;
    for (int i = 0; i < 16; ++i)
        bytes[i] = quint8(response[8 + i]);
    secc.address = QHostAddress(bytes);
    // A link-local address means nothing without the link it was seen on.
    if (secc.address.isLinkLocal())
        secc.address.setScopeId(interfaceName);
    secc.port = quint16(quint8(response[24]) << 8 | quint8(response[25]));
    return ErrorCodeString();
}
