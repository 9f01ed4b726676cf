/*
 * Gives one EtherType's view of a simulated link, sending through the model and filtering what the
 * model has queued. The open fault is looked at once, in the constructor, so setting it later does
 * not close this channel.
 */
#include "SimRawEthernetChannel.h"

SimRawEthernetChannel::SimRawEthernetChannel(std::shared_ptr<SimRawEthernetModel> link, quint16 etherType)
    : model(std::move(link)), type(etherType)
{
    if (!model)
        openFailure = QStringLiteral("interface index: No such device");
    else if (model->fault() == SimRawEthernetFault::OpenFails)
        openFailure = QStringLiteral("socket: Operation not permitted");
}

QByteArray SimRawEthernetChannel::hardwareAddress() const
{
    return model ? model->hardwareAddress() : QByteArray();
}

bool SimRawEthernetChannel::send(const QByteArray& frame)
{
    if (!isOpen() || frame.size() < headerSize || frame.size() > maximumFrameSize)
        return false;
    QByteArray padded = frame;
    // Short frames are filled up with zeros, so the model records and passes on the padded form.
    if (padded.size() < minimumFrameSize)
        padded.append(QByteArray(minimumFrameSize - padded.size(), '\0'));
    return model->transmit(padded);
}

bool SimRawEthernetChannel::takeOurs(QByteArray& frame)
{
    const QByteArray own = model->hardwareAddress();
    QByteArray next;
    // Frames that do not match are taken off the queue and dropped, so another channel on the same
    // link will not see them.
    while (model->take(next)) {
        // The EtherType follows the two addresses, high byte first: 0x88 and 0xE1 make 0x88E1.
        const bool ofType = next.size() >= headerSize && (quint16(quint8(next[12])) << 8 | quint8(next[13])) == type;
        // The lowest bit of the first byte marks a group address, so multicast and broadcast
        // frames pass too.
        const bool forUs = next.size() >= headerSize && ((quint8(next[0]) & 0x01) || next.left(addressSize) == own);
        if (ofType && forUs) {
            frame = next;
            return true;
        }
    }
    return false;
}

bool SimRawEthernetChannel::receive(QByteArray& frame, int timeoutMs)
{
    if (!isOpen())
        return false;
    // A frame already queued is returned without waiting.
    if (takeOurs(frame))
        return true;
    // Answers arrive while a frame is sent; a peer on another thread may
    // inject one while we wait.
    model->clock()->sleepMs(timeoutMs);
    return takeOurs(frame);
}
