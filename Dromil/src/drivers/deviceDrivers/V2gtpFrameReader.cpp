/*
 * Gathers one frame in a loop that first wants the 8 header bytes and then, once checkHeader() has
 * accepted them, the whole frame length it works out. read() wraps receive() so that a failure on
 * whichever path ends in one place, where the socket's pending bytes are dropped. The deadline is
 * set once per frame, so slow pieces share one window.
 */
#include "drivers/deviceDrivers/V2gtpFrameReader.h"

#include "Common/drivers/DeviceDeadline.h"
#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/deviceDrivers/PollRound.h"
#include "drivers/exi/ExiError.h"
#include "drivers/exi/V2gtpHeader.h"

#include <algorithm>

ErrorCodeString V2gtpFrameReader::checkHeader(const quint8* buffer, size_t capacity, quint16 payloadType,
                                              size_t& frameSize) const
{
    V2gtpHeader header;
    if (header.readFrom(buffer, V2gtpHeader::size) != EXI_OK)
        return PlcError::failure("Received V2GTP header has a wrong version!");
    if (header.payloadType != payloadType)
        return PlcError::failure("Received V2GTP header has a wrong payload type!");
    // The subtraction cannot wrap because receive() has already refused a capacity below the
    // header size. A 256-byte buffer takes a payload of up to 248 bytes.
    if (quint64(header.payloadLength) > quint64(capacity - V2gtpHeader::size))
        return PlcError::failure("Received V2GTP payload does not fit the buffer!");
    frameSize = V2gtpHeader::size + header.payloadLength;
    return ErrorCodeString();
}

ErrorCodeString V2gtpFrameReader::read(I_TcpSocket& socket, quint8* buffer, size_t capacity, quint16 payloadType,
                                       int timeoutMs, bool allowCancel, size_t& frameSize)
{
    const ErrorCodeString result = receive(socket, buffer, capacity, payloadType, timeoutMs, allowCancel, frameSize);
    if (result.errorCode != 0)
        socket.discardPending();
    return result;
}

ErrorCodeString V2gtpFrameReader::receive(I_TcpSocket& socket, quint8* buffer, size_t capacity,
                                          quint16 payloadType, int timeoutMs, bool allowCancel, size_t& frameSize)
{
    if (capacity < V2gtpHeader::size)
        return PlcError::failure("Received V2GTP payload does not fit the buffer!");
    // The reader does not own its clock; the deadline only borrows it.
    const DeviceDeadline deadline(timeoutMs, std::shared_ptr<I_Clock>(&clock, [](I_Clock*) {}));
    size_t received = 0;
    size_t wanted = V2gtpHeader::size;
    bool headerRead = false;
    for (;;) {
        // With allowCancel off the flag is not even taken, so a pending cancel stays for a later
        // call.
        if (allowCancel && cancel.take())
            return PlcError::failure("Forced to cancel communication!");
        while (received < wanted && socket.bytesAvailable() > 0) {
            const qint64 count = socket.read(reinterpret_cast<char*>(buffer + received), qint64(wanted - received));
            if (count <= 0)
                return PlcError::failure("Failed to receive data!");
            received += size_t(count);
            if (!headerRead && received == V2gtpHeader::size) {
                // Raises wanted from 8 to the full frame: an announced payload of 20 makes it 28,
                // and the same inner loop reads on. An empty payload leaves it at 8 and the frame
                // is complete.
                const ErrorCodeString header = checkHeader(buffer, capacity, payloadType, wanted);
                if (header.errorCode != 0)
                    return header;
                headerRead = true;
            }
        }
        if (headerRead && received == wanted) {
            frameSize = received;
            return ErrorCodeString();
        }
        // Looked at after the pending bytes are drained, so a frame that has fully arrived still
        // counts when the time is up or the peer has closed.
        const qint64 left = deadline.nextWaitMs();
        if (left <= 0 || socket.isUnconnected())
            return PlcError::failure("Failed to receive data!");
        pollRound(clock, int(std::min<qint64>(left, roundMs)), [&](int ms) { return socket.waitForReadyRead(ms); });
    }
}
