#pragma once

#include <cstddef>
#include <cstdint>

// The 8-byte header ahead of every V2G transport payload: version 0x01, its
// inverse 0xFE, the payload type and the payload length, big-endian.
// readFrom checks the version bytes only: the caller knows which types it
// takes and how much payload its buffer holds.
struct V2gtpHeader
{
    static constexpr size_t size = 8;
    static constexpr uint16_t exiPayload = 0x8001;
    static constexpr uint16_t sdpRequest = 0x9000;
    static constexpr uint16_t sdpResponse = 0x9001;

    uint16_t payloadType = exiPayload;
    uint32_t payloadLength = 0;

    // Writes the header at the start of buffer; EXI_BUFFER_FULL when the
    // buffer cannot hold header and payload.
    int writeTo(uint8_t* buffer, size_t capacity) const;
    // Reads the header from the start of buffer (length bytes available).
    int readFrom(const uint8_t* buffer, size_t length);
};
