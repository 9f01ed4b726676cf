/*
 * Packs and unpacks the fixed header byte by byte with shifts, so the result does not depend on
 * the host's byte order.
 */
#include "drivers/exi/V2gtpHeader.h"

#include "drivers/exi/ExiError.h"

namespace {
constexpr uint8_t version = 0x01;
}

int V2gtpHeader::writeTo(uint8_t* buffer, size_t capacity) const
{
    // The first test guards the second: capacity - size is unsigned and would wrap for a smaller
    // buffer.
    if (capacity < size || uint64_t(payloadLength) > uint64_t(capacity - size))
        return EXI_BUFFER_FULL;
    buffer[0] = version;
    buffer[1] = uint8_t(~version);
    buffer[2] = uint8_t(payloadType >> 8);
    buffer[3] = uint8_t(payloadType);
    for (int i = 0; i < 4; ++i)
        buffer[4 + i] = uint8_t(payloadLength >> (24 - 8 * i));
    return EXI_OK;
}

int V2gtpHeader::readFrom(const uint8_t* buffer, size_t length)
{
    if (length < size)
        return EXI_END_OF_STREAM;
    // ~version is the int -2, which equals no byte until the cast makes it 0xFE.
    if (buffer[0] != version || buffer[1] != uint8_t(~version))
        return V2GTP_BAD_VERSION;
    payloadType = uint16_t(buffer[2] << 8 | buffer[3]);
    payloadLength = 0;
    for (int i = 0; i < 4; ++i)
        payloadLength = payloadLength << 8 | buffer[4 + i];
    return EXI_OK;
}
