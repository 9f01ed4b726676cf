#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// IPv4 address with a DHCP flag; an eight-byte image stored and compared as
// bytes. ipAddress[3] is the first octet of the dotted text, so the four bytes
// read as a little-endian word give the address with the first octet highest.
struct Network
{
    Network() = default;
    Network(quint8 first, quint8 second, quint8 third, quint8 fourth, bool dhcp);
    Network(quint32 ip, bool dhcp);
    Network(const QString& text, bool dhcp);
    explicit Network(const QJsonValue& json);

    QString toString() const;
    quint32 toInt() const;
    QJsonValue toJsonVal() const;
    operator QJsonValue() const { return toJsonVal(); }

    bool operator==(const Network& other) const;
    bool operator!=(const Network& other) const { return !(*this == other); }

    quint8 ipAddress[4] = {0, 0, 0, 0};
    bool DHCP = false;
    quint8 padding[3] = {0, 0, 0};
};

static_assert(sizeof(Network) == 8, "Network is a stored eight-byte image");

Q_DECLARE_METATYPE(Network)
