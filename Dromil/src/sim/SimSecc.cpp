/*
 * Answers a vehicle's discovery request, accepts its TCP connection and turns the received byte
 * stream into replies. Bytes collect in pending until a whole frame is there; its payload goes to
 * the handshake while chosen is negative, and afterwards to the DIN or ISO side. The mutex guards
 * offer, chosen and pending, and receive() holds it while the charger works out an answer.
 * accept() and closed() both reset the negotiation, so a new connection has to start with a
 * handshake.
 */
#include "sim/SimSecc.h"

#include "drivers/exi/AppHandshakeCodec.h"
#include "drivers/exi/V2gtpHeader.h"
#include "sim/SimSeccDin.h"
#include "sim/SimSeccFrame.h"
#include "sim/SimSeccIso.h"

#include <QMutexLocker>

#include <memory>
#include <utility>

namespace {
const QHostAddress seccAddress(QStringLiteral("fe80::2"));
constexpr int sdpRequestSize = 10;
constexpr quint8 noTransportSecurity = 0x10;
constexpr quint8 tcpTransport = 0x00;

// The schema number is what answer() branches on: 0 leads to the DIN side and 1 to the ISO side. A
// new row needs a branch there as well.
const struct
{
    const char* ns;
    quint32 major;
    int schema;
    SimSecc::Offer offer;
} protocols[] = {
    {"urn:din:70121:2012:MsgDef", 2, 0, SimSecc::Offer::Din},
    {"urn:iso:15118:2:2013:MsgDef", 2, 1, SimSecc::Offer::Iso},
};

// Compares the decoded namespace with a plain string by length first, so the loop stays within the
// decoded characters. The cast through quint8 keeps a byte above 0x7F from being sign-extended.
bool sameText(const AppProtocolType& entry, const char* text)
{
    const QByteArray wanted(text);
    if (entry.ProtocolNamespace.charactersLen != wanted.size())
        return false;
    for (int i = 0; i < wanted.size(); ++i) {
        if (entry.ProtocolNamespace.characters[i] != quint32(quint8(wanted[i])))
            return false;
    }
    return true;
}
}

SimSecc::SimSecc(std::shared_ptr<SimDcCharger> charger, std::function<bool()> linkUp)
    : dc(std::move(charger)), linkIsUp(std::move(linkUp))
{
}

void SimSecc::setOffer(Offer newOffer)
{
    // Takes effect at the next handshake; a session that has already negotiated keeps its schema.
    QMutexLocker locker(&mutex);
    offer = newOffer;
}

// Matches the lower-case names exactly. For an unknown name it returns false and leaves result as
// it was.
bool SimSecc::offerFromName(const QString& name, Offer& result)
{
    if (name == QLatin1String("any"))
        result = Offer::Any;
    else if (name == QLatin1String("din"))
        result = Offer::Din;
    else if (name == QLatin1String("iso"))
        result = Offer::Iso;
    else
        return false;
    return true;
}

int SimSecc::schema() const
{
    QMutexLocker locker(&mutex);
    return chosen;
}

UdpDatagram SimSecc::sdpAnswer(const QByteArray& request, quint16)
{
    UdpDatagram answer;
    V2gtpHeader header;
    const auto* bytes = reinterpret_cast<const uint8_t*>(request.constData());
    // A datagram with the wrong size, type or announced length gets the default, empty answer, the
    // same as when the link is down. The size test stands before the header is read.
    if (!linkIsUp() || request.size() != sdpRequestSize || header.readFrom(bytes, size_t(request.size())) != 0
        || header.payloadType != V2gtpHeader::sdpRequest || header.payloadLength != sdpRequestSize - V2gtpHeader::size)
        return answer;
    QByteArray payload;
    const Q_IPV6ADDR address = seccAddress.toIPv6Address();
    payload.append(reinterpret_cast<const char*>(address.c), 16);
    // The port goes out high byte first: 61819 is 0xF17B, so F1 and then 7B. With 16 address bytes
    // and the two closing bytes the payload is 20 bytes long.
    payload.append(char(tcpPort >> 8)).append(char(tcpPort & 0xFF));
    payload.append(char(noTransportSecurity)).append(char(tcpTransport));
    V2gtpHeader response;
    response.payloadType = V2gtpHeader::sdpResponse;
    response.payloadLength = uint32_t(payload.size());
    QByteArray frame(int(V2gtpHeader::size) + payload.size(), '\0');
    response.writeTo(reinterpret_cast<uint8_t*>(frame.data()), size_t(frame.size()));
    answer.data = frame.replace(int(V2gtpHeader::size), payload.size(), payload);
    answer.sender = seccAddress;
    answer.senderPort = 15118;
    return answer;
}

bool SimSecc::accept(const QHostAddress& address, quint16 port, quint16)
{
    // Rebuilding the address from its 16 bytes drops the scope, so fe80::2%eth1 also equals
    // seccAddress.
    if (!linkIsUp() || port != tcpPort || QHostAddress(address.toIPv6Address()) != seccAddress)
        return false;
    QMutexLocker locker(&mutex);
    chosen = -1;
    pending.clear();
    return true;
}

QList<QByteArray> SimSecc::receive(const QByteArray& bytes)
{
    QList<QByteArray> answers;
    if (!linkIsUp())
        return answers;
    QMutexLocker locker(&mutex);
    pending.append(bytes);
    while (pending.size() >= int(V2gtpHeader::size)) {
        V2gtpHeader header;
        const auto* data = reinterpret_cast<const uint8_t*>(pending.constData());
        // The length is checked before it is used as an int or waited for; exactly maxPayload
        // still passes. After a bad header the next frame boundary is unknown, so the whole buffer
        // goes, while replies already gathered are still returned.
        if (header.readFrom(data, size_t(pending.size())) != 0 || header.payloadType != V2gtpHeader::exiPayload
            || header.payloadLength > maxPayload) {
            pending.clear();
            break;
        }
        const int frameSize = int(V2gtpHeader::size + header.payloadLength);
        // An incomplete frame stays buffered for the next call: with an 8-byte header and a
        // payload of 100, nothing happens until 108 bytes are there.
        if (pending.size() < frameSize)
            break;
        const QByteArray payload = pending.mid(int(V2gtpHeader::size), int(header.payloadLength));
        pending.remove(0, frameSize);
        const QByteArray reply = answer(payload);
        if (!reply.isEmpty())
            answers.append(reply);
    }
    return answers;
}

// Runs with the mutex held by receive(). The mutex is not recursive, so code reached from here
// must not call schema() or setOffer().
QByteArray SimSecc::answer(const QByteArray& payload)
{
    const auto* exi = reinterpret_cast<const uint8_t*>(payload.constData());
    if (chosen < 0)
        return handshake(payload);
    if (chosen == 0)
        return SimSeccDin::answer(exi, size_t(payload.size()), *dc);
    return SimSeccIso::answer(exi, size_t(payload.size()), *dc);
}

QByteArray SimSecc::handshake(const QByteArray& payload)
{
    auto request = std::make_unique<AppHandshakeDocument>();
    size_t position = 0;
    if (AppHandshakeCodec::decode(reinterpret_cast<const uint8_t*>(payload.constData()), size_t(payload.size()),
                                  &position, request.get())
            != 0
        || !request->supportedAppProtocolReq_isUsed)
        return QByteArray();
    // The vehicle's most wanted protocol (lowest priority number) that we offer.
    const AppProtocolType* best = nullptr;
    int schema = -1;
    const auto& offered = request->supportedAppProtocolReq.AppProtocol;
    for (int i = 0; i < offered.arrayLen; ++i) {
        const AppProtocolType& entry = offered.array[i];
        for (const auto& protocol : protocols) {
            const bool ours = offer == Offer::Any || offer == protocol.offer;
            // The strict comparison lets the first of two equal priorities win. If DIN comes with
            // priority 2 and ISO with priority 1, ISO replaces DIN and schema becomes 1. The minor
            // version plays no part.
            if (ours && sameText(entry, protocol.ns) && entry.VersionNumberMajor == protocol.major
                && (!best || entry.Priority < best->Priority)) {
                best = &entry;
                schema = protocol.schema;
            }
        }
    }
    auto response = std::make_unique<AppHandshakeDocument>();
    response->supportedAppProtocolRes_isUsed = true;
    SupportedAppProtocolResType& res = response->supportedAppProtocolRes;
    if (best) {
        res.ResponseCode = AppHandshakeResponseCode::OK_SuccessfulNegotiation;
        // The vehicle numbers its own proposals, so its SchemaID is sent back; chosen holds our
        // own number instead. Without a match chosen stays -1 and the vehicle may try another
        // handshake.
        res.SchemaID = best->SchemaID;
        res.SchemaID_isUsed = true;
        chosen = schema;
    } else {
        res.ResponseCode = AppHandshakeResponseCode::Failed_NoNegotiation;
    }
    return SimSeccFrame::wrap([&](uint8_t* buffer, size_t capacity, size_t* at) {
        return AppHandshakeCodec::encode(*response, buffer, capacity, at);
    });
}

void SimSecc::closed()
{
    {
        // The inner scope releases the mutex before the charger is told, so the charger's handling
        // does not run under it.
        QMutexLocker locker(&mutex);
        chosen = -1;
        pending.clear();
    }
    dc->connectionClosed();
}
