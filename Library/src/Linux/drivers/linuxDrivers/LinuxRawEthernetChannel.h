#pragma once

#include "Linux/drivers/linuxDrivers/I_RawEthernetChannel.h"

// A packet socket bound to one interface and EtherType. The kernel hands it
// every frame the link carries for that type, including frames for other
// stations, so receive() keeps only those addressed to this interface.
class LinuxRawEthernetChannel : public I_RawEthernetChannel
{
public:
    LinuxRawEthernetChannel(const QString& interfaceName, quint16 etherType);
    ~LinuxRawEthernetChannel() override;
    LinuxRawEthernetChannel(const LinuxRawEthernetChannel&) = delete;
    LinuxRawEthernetChannel& operator=(const LinuxRawEthernetChannel&) = delete;

    QString failure() const override { return openFailure; }
    QByteArray hardwareAddress() const override { return address; }
    bool send(const QByteArray& frame) override;
    bool receive(QByteArray& frame, int timeoutMs) override;

private:
    QString open(const QString& interfaceName);
    bool isForUs(const QByteArray& frame) const;

    int fd = -1;
    int interfaceIndex = 0;
    quint16 type;
    QByteArray address;
    QString openFailure;
};
