// Feeds arbitrary bytes to the EXI decoders of the power-line messages (the
// handshake and DIN 70121) and checks what they accept: a document read
// encodes again, and that stream reads back to a document that encodes to
// the same bytes. Seeds: the reference vectors' streams (fuzz/exi_seeds.py).
#include "drivers/exi/AppHandshakeCodec.h"
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/V2gtpHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Large enough for any document the decoders accept from a 256-byte frame
// re-encoded (strings and lists are bounded by the documents).
uint8_t encoded[1 << 16];
uint8_t again[1 << 16];

template <typename Codec, typename Document>
void checkRoundTrip(const uint8_t* data, size_t size)
{
    static Document document;
    size_t position = 0;
    if (Codec::decode(data, size, &position, &document) != 0)
        return;
    require(position <= size);
    size_t length = 0;
    require(Codec::encode(document, encoded, sizeof encoded, &length) == 0);
    static Document reread;
    position = 0;
    require(Codec::decode(encoded, length, &position, &reread) == 0);
    require(position == length);
    size_t length2 = 0;
    require(Codec::encode(reread, again, sizeof again, &length2) == 0);
    require(length2 == length && std::memcmp(encoded, again, length) == 0);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkRoundTrip<AppHandshakeCodec, AppHandshakeDocument>(data, size);
    checkRoundTrip<DinCodec, DinExiDocument>(data, size);
    checkRoundTrip<Iso1Codec, Iso1EXIDocument>(data, size);
    V2gtpHeader header;
    if (header.readFrom(data, size) == 0)
        require(size >= V2gtpHeader::size);
    return 0;
}
