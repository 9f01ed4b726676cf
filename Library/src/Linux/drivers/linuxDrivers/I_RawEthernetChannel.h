#pragma once

#include <QByteArray>
#include <QString>

// Whole Ethernet frames of one EtherType on one interface ("eth1" on the
// instrument, a simulated link otherwise). Obtained from the platform
// factory; used by the thread that owns it.
class I_RawEthernetChannel
{
public:
    static constexpr int addressSize = 6;
    static constexpr int headerSize = 14; // destination, source, EtherType
    static constexpr int minimumFrameSize = 60; // without the frame check
    static constexpr int maximumFrameSize = 1514;

    virtual ~I_RawEthernetChannel() = default;

    // Empty when the channel is open, else why it could not be opened.
    virtual QString failure() const = 0;
    bool isOpen() const { return failure().isEmpty(); }
    // The interface's own address, 6 bytes.
    virtual QByteArray hardwareAddress() const = 0;
    // A frame from the destination address on; shorter ones are padded to
    // the Ethernet minimum. False when it could not be sent.
    virtual bool send(const QByteArray& frame) = 0;
    // The next frame of the channel's EtherType that arrived for this
    // interface (its own address, a broadcast or a group address); false
    // when none came within timeoutMs or the channel is closed.
    virtual bool receive(QByteArray& frame, int timeoutMs) = 0;
};
