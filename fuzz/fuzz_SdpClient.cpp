// What answers the vehicle's SECC discovery request on the power-line
// interface: datagrams of any content, from this interface or another, read
// as the vehicle's discovery reads them, one discovery after another until
// none is left. Checks that the request goes to the group, that an answer
// taken came from the power-line interface and holds the response's header,
// security and transport, and that the address and port are its bytes.
#include "Linux/drivers/linuxDrivers/I_UdpSocket.h"
#include "Sim/SimClock.h"
#include "drivers/deviceDrivers/SdpClient.h"
#include "drivers/exi/V2gtpHeader.h"

#include <QByteArray>
#include <QVector>

#include <cstddef>
#include <cstdint>

namespace {
constexpr int powerLineInterface = 3;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Every wait lets the next datagram arrive; once none is left a wait passes
// its whole time.
class DatagramSocket : public I_UdpSocket
{
public:
    DatagramSocket(SimClock& clock, QVector<UdpDatagram> datagrams) : clock(clock), pending(std::move(datagrams)) {}

    bool bind(const QHostAddress&, quint16) override { return true; }
    bool isBound() const override { return true; }
    bool joinMulticastGroup(const QHostAddress&, const QString&) override { return true; }
    void leaveMulticastGroup(const QHostAddress&, const QString&) override {}
    bool send(const QByteArray& datagram, const QHostAddress& address, quint16 port) override
    {
        require(datagram == SdpClient::request() && address == SdpClient::group() && port == SdpClient::serverPort);
        return true;
    }
    bool waitForDatagram(int timeoutMs) override
    {
        if (arrived == pending.size()) {
            clock.advance(timeoutMs);
            return false;
        }
        clock.advance(1);
        ++arrived;
        return true;
    }
    bool hasDatagram() override { return taken < arrived; }
    UdpDatagram receive() override { return hasDatagram() ? pending.at(taken++) : UdpDatagram(); }
    void close() override {}

    bool exhausted() const { return taken == pending.size(); }
    const UdpDatagram& last() const { return pending.at(taken - 1); }

private:
    SimClock& clock;
    const QVector<UdpDatagram> pending;
    int arrived = 0;
    int taken = 0;
};

quint32 bigEndian(const QByteArray& bytes, int at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Records: a byte whose low bit says from which interface and whose other
// bits the length, then that many bytes.
QVector<UdpDatagram> datagramsOf(const uint8_t* data, size_t size)
{
    QVector<UdpDatagram> datagrams;
    for (size_t at = 0; at < size && datagrams.size() < 64;) {
        UdpDatagram datagram;
        datagram.interfaceIndex = data[at] & 1 ? powerLineInterface + 1 : powerLineInterface;
        const size_t length = qMin<size_t>(data[at] >> 1, size - at - 1);
        datagram.data = QByteArray(reinterpret_cast<const char*>(data + at + 1), int(length));
        datagrams.append(datagram);
        at += 1 + length;
    }
    return datagrams;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SimClock clock;
    CancelFlag cancel;
    SdpClient client(clock, cancel);
    DatagramSocket socket(clock, datagramsOf(data, size));
    SdpClient::Binding binding;
    binding.interfaceIndex = powerLineInterface;
    while (!socket.exhausted()) {
        SdpClient::Secc secc;
        const ErrorCodeString result = client.discover(socket, binding, QStringLiteral("eth1"), secc);
        if (result.errorCode != 0) {
            require(!result.errorString.isEmpty());
            continue;
        }
        const UdpDatagram& answer = socket.last();
        const QByteArray& bytes = answer.data;
        require(answer.interfaceIndex == powerLineInterface && bytes.size() >= SdpClient::minResponseSize);
        require(bigEndian(bytes, 0, 2) == 0x01FE && bigEndian(bytes, 2, 2) == V2gtpHeader::sdpResponse);
        require(bigEndian(bytes, 4, 4) == 20 && quint8(bytes[26]) == 0x10 && quint8(bytes[27]) == 0x00);
        require(secc.port == bigEndian(bytes, 24, 2));
        const Q_IPV6ADDR address = secc.address.toIPv6Address();
        for (int i = 0; i < 16; ++i)
            require(address[i] == quint8(bytes[8 + i]));
        require(secc.address.isLinkLocal() == (secc.address.scopeId() == QLatin1String("eth1")));
    }
    return 0;
}
