#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "drivers/deviceDrivers/CancelFlag.h"
#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/deviceDrivers/SeccLink.h"
#include "drivers/exi/ExiError.h"
#include "drivers/exi/V2gtpHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>

// One EXI message out and one in over the charger's TCP connection, in two
// fixed frame buffers: the request is encoded behind the room for its V2GTP
// header, the response frame is read whole and decoded behind its header.
// Nothing is allocated per message.
class V2gMessageLink
{
public:
    static constexpr size_t bufferSize = 256;
    // How long a charger has to answer one message.
    static constexpr int responseWindowMs = 2000;

    V2gMessageLink(I_Clock& clock, CancelFlag& cancel) : link(clock, cancel) {}

    SeccLink& secc() { return link; }
    void setSocket(I_TcpSocket* tcp) { socket = tcp; }

    // encode(buffer, capacity, position) writes the request from position on
    // and moves position past it; decode(buffer, frameSize, position) reads
    // the response from position on. Both return the codec's code. A codec
    // failure keeps its code, with a text saying what was wrong; a transport
    // failure is its own.
    template<class Encode, class Decode>
    ErrorCodeString exchange(Encode&& encode, Decode&& decode, int timeoutMs, bool allowCancel)
    {
        posIn = V2gtpHeader::size;
        int code = encode(streamBufferIn.data(), streamBufferIn.size(), posIn);
        if (code != EXI_OK)
            return codecFailure("Failed to encode the request: ", code);
        V2gtpHeader header;
        header.payloadType = V2gtpHeader::exiPayload;
        header.payloadLength = uint32_t(posIn - V2gtpHeader::size);
        code = header.writeTo(streamBufferIn.data(), streamBufferIn.size());
        if (code != EXI_OK)
            return codecFailure("Failed to encode the request: ", code);
        if (!socket)
            return PlcError::failure("Failed to receive data!");
        size_t frameSize = 0;
        const ErrorCodeString received = link.exchange(*socket, streamBufferIn.data(), posIn, streamBufferOut.data(),
                                                       streamBufferOut.size(), frameSize, timeoutMs, allowCancel);
        if (received.errorCode != 0)
            return received;
        posOut = V2gtpHeader::size;
        code = decode(static_cast<const uint8_t*>(streamBufferOut.data()), frameSize, posOut);
        if (code != EXI_OK)
            return codecFailure("Failed to decode the charger's response: ", code);
        return ErrorCodeString();
    }

    // The request frame last sent (header included).
    const uint8_t* requestFrame() const { return streamBufferIn.data(); }
    size_t requestFrameSize() const { return posIn; }

private:
    static ErrorCodeString codecFailure(const char* what, int code)
    {
        return ErrorCodeString(code, QLatin1String(what) + QLatin1String(exiErrorReason(code)));
    }

    SeccLink link;
    I_TcpSocket* socket = nullptr;
    std::array<uint8_t, bufferSize> streamBufferIn{};
    std::array<uint8_t, bufferSize> streamBufferOut{};
    size_t posIn = 0;
    size_t posOut = 0;
};
