#include "Network.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <cstring>

Network::Network(quint8 first, quint8 second, quint8 third, quint8 fourth, bool dhcp)
    : ipAddress{fourth, third, second, first}, DHCP(dhcp)
{
}

Network::Network(quint32 ip, bool dhcp)
    : Network(quint8(ip >> 24), quint8(ip >> 16), quint8(ip >> 8), quint8(ip), dhcp)
{
}

Network::Network(const QString& text, bool dhcp) : DHCP(dhcp)
{
    thread_local const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return;
    quint32 octets[4];
    for (int i = 0; i < 4; ++i) {
        octets[i] = match.capturedRef(i + 1).toUInt();
        if (octets[i] > 255)
            return;
    }
    for (int i = 0; i < 4; ++i)
        ipAddress[3 - i] = static_cast<quint8>(octets[i]);
}

// Only the object form carries the DHCP flag; a bare string means a fixed address.
Network::Network(const QJsonValue& json)
{
    if (json.isString()) {
        *this = Network(json.toString(), false);
    } else if (json.isObject()) {
        const QJsonObject object = json.toObject();
        const QJsonValue address = object.value(QStringLiteral("ipAddress"));
        const QJsonValue dhcp = object.value(QStringLiteral("DHCP"));
        *this = Network(address.isString() ? address.toString() : QString(),
                        dhcp.isBool() && dhcp.toBool());
    }
}

QString Network::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(ipAddress[3]).arg(ipAddress[2]).arg(ipAddress[1]).arg(ipAddress[0]);
}

quint32 Network::toInt() const
{
    return (quint32(ipAddress[3]) << 24) | (quint32(ipAddress[2]) << 16) | (quint32(ipAddress[1]) << 8)
           | quint32(ipAddress[0]);
}

QJsonValue Network::toJsonVal() const
{
    return QJsonObject{{QStringLiteral("ipAddress"), toString()}, {QStringLiteral("DHCP"), DHCP}};
}

bool Network::operator==(const Network& other) const
{
    // The padding bytes are compared too, so they must stay zero for equal settings to match.
    return std::memcmp(this, &other, sizeof(Network)) == 0;
}
