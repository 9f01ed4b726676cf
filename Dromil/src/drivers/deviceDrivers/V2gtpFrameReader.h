#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "drivers/deviceDrivers/CancelFlag.h"

#include <cstddef>

// Reads one V2G transport frame from the charger: its 8-byte header, then
// exactly the payload the header announces, in however many pieces they
// arrive, within one response window on the clock. Bytes after the frame
// stay on the socket; a read that fails drops what the connection holds,
// so that a late rest of this answer is not taken for the next one.
class V2gtpFrameReader
{
public:
    // How often a wait looks at the cancel flag.
    static constexpr int roundMs = 100;

    V2gtpFrameReader(I_Clock& clock, CancelFlag& cancel) : clock(clock), cancel(cancel) {}

    // frameSize: header plus payload, on success. A header with another
    // version or payload type, or a payload the buffer cannot hold, fails
    // at once; so does a peer that closed the connection.
    ErrorCodeString read(I_TcpSocket& socket, quint8* buffer, size_t capacity, quint16 payloadType, int timeoutMs,
                         bool allowCancel, size_t& frameSize);

private:
    ErrorCodeString receive(I_TcpSocket& socket, quint8* buffer, size_t capacity, quint16 payloadType,
                            int timeoutMs, bool allowCancel, size_t& frameSize);
    ErrorCodeString checkHeader(const quint8* buffer, size_t capacity, quint16 payloadType, size_t& frameSize) const;

    I_Clock& clock;
    CancelFlag& cancel;
};
