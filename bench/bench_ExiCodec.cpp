// The power-line session's hottest exchange through the EXI codec, DIN 70121
// and ISO 15118-2: a CurrentDemandReq encoded and a CurrentDemandRes decoded,
// with the heap allocations each makes (none expected: the documents and
// buffers are fixed). The controller ticks every 100 ms and a response may take 2000 ms.
#include <cstdlib>

#include "ThreadAllocations.h"
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/PhysicalValue.h"
#include "drivers/exi/V2gtpHeader.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {
// Used by both DIN messages below; the ISO pair has its own identifier. Eight bytes is the longest
// session identifier the protocol allows.
const uint8_t sessionId[8] = {0x3f, 0x9a, 0x01, 0xc4, 0xe2, 0xb7, 0x5d, 0x60};

// Sets the length and the bytes together, both from the size of sessionId, so the two cannot
// disagree if the array is shortened.
void setSession(DinMessageHeaderType& header)
{
    header.SessionID.bytesLen = sizeof sessionId;
    for (size_t i = 0; i < sizeof sessionId; ++i)
        header.SessionID.bytes[i] = sessionId[i];
}

// Each optional limit needs its _isUsed flag set beside its value, since the flag tells the codec
// that the element is present. The target current and target voltage are mandatory and have no
// flag.
DinExiDocument currentDemandReq()
{
    DinExiDocument document;
    document.V2G_Message_isUsed = true;
    setSession(document.V2G_Message.Header);
    DinBodyType& body = document.V2G_Message.Body;
    body.CurrentDemandReq_isUsed = true;
    DinCurrentDemandReqType& request = body.CurrentDemandReq;
    request.DC_EVStatus.EVReady = true;
    request.DC_EVStatus.EVRESSSOC = 55;
    request.EVTargetCurrent = PhysicalValue::din(100, 0, DinUnitSymbolType::A);
    request.EVMaximumVoltageLimit = PhysicalValue::din(500, 0, DinUnitSymbolType::V);
    request.EVMaximumVoltageLimit_isUsed = true;
    request.EVMaximumCurrentLimit = PhysicalValue::din(200, 0, DinUnitSymbolType::A);
    request.EVMaximumCurrentLimit_isUsed = true;
    // The physical value comes first, then the power of ten: 100000 W with multiplier 3 is carried
    // as 100 x 10^3. With multiplier 0 it would not fit the 16-bit value field, which ends at
    // 32767.
    request.EVMaximumPowerLimit = PhysicalValue::din(100000, 3, DinUnitSymbolType::W);
    request.EVMaximumPowerLimit_isUsed = true;
    request.EVTargetVoltage = PhysicalValue::din(400, 0, DinUnitSymbolType::V);
    return document;
}

// Used only to make the frame that the DIN decode benchmark reads, so building it is never timed.
DinExiDocument currentDemandRes()
{
    DinExiDocument document;
    document.V2G_Message_isUsed = true;
    setSession(document.V2G_Message.Header);
    DinBodyType& body = document.V2G_Message.Body;
    body.CurrentDemandRes_isUsed = true;
    DinCurrentDemandResType& response = body.CurrentDemandRes;
    response.DC_EVSEStatus.EVSEIsolationStatus = DinIsolationLevelType::Valid;
    response.DC_EVSEStatus.EVSEIsolationStatus_isUsed = true;
    response.DC_EVSEStatus.EVSEStatusCode = DinDC_EVSEStatusCodeType::EVSE_Ready;
    response.EVSEPresentVoltage = PhysicalValue::din(399, 0, DinUnitSymbolType::V);
    // Multiplier -1 keeps the half ampere: 99.5 A is carried as 995 x 10^-1, where multiplier 0
    // leaves room for whole amperes only.
    response.EVSEPresentCurrent = PhysicalValue::din(99.5, -1, DinUnitSymbolType::A);
    response.EVSEMaximumVoltageLimit = PhysicalValue::din(500, 0, DinUnitSymbolType::V);
    response.EVSEMaximumVoltageLimit_isUsed = true;
    response.EVSEMaximumCurrentLimit = PhysicalValue::din(200, 0, DinUnitSymbolType::A);
    response.EVSEMaximumCurrentLimit_isUsed = true;
    response.EVSEMaximumPowerLimit = PhysicalValue::din(50000, 3, DinUnitSymbolType::W);
    response.EVSEMaximumPowerLimit_isUsed = true;
    return document;
}

// The total runs on across benchmarks, so the caller passes its value from before the loop and
// only the difference counts. It is divided by the iterations: 2000 allocations in 1000 iterations
// report 2. Call it after the timed loop, when the iteration count is complete.
void reportAllocations(benchmark::State& state, long before)
{
    const long made = ThreadAllocations::allocations.load() - before;
    state.counters["allocations/msg"] =
        benchmark::Counter(double(made) / double(state.iterations()));
}

// Encoded after the transport header's room, then framed, as the controller sends it.
void CurrentDemandReqEncode(benchmark::State& state)
{
    // Built once outside the loop, so the time covers encoding and framing but not filling the
    // document.
    const DinExiDocument document = currentDemandReq();
    uint8_t buffer[256];
    ThreadAllocations::countThisThread = true;
    // Read afresh on each call, because the library may run this function several times while it
    // settles the iteration count.
    const long before = ThreadAllocations::allocations.load();
    ThreadAllocations::counting = true;
    for (auto _ : state) {
        // Encoding starts behind the space kept for the header and moves position to the end of
        // the message. It has to be reset for each message, or the next one would be written after
        // the last and soon run out of the 256 bytes.
        size_t position = V2gtpHeader::size;
        // A failed encode ends the program, so that an error path is never timed as if it were a
        // message.
        if (DinCodec::encode(document, buffer, sizeof buffer, &position) != 0)
            std::abort();
        V2gtpHeader header;
        // The header can only be written after encoding, because the payload length is known only
        // then; it leaves out the header's own size.
        header.payloadLength = uint32_t(position - V2gtpHeader::size);
        header.writeTo(buffer, sizeof buffer);
        benchmark::DoNotOptimize(buffer);
    }
    ThreadAllocations::counting = false;
    reportAllocations(state, before);
}
BENCHMARK(CurrentDemandReqEncode);

// The frame's header read, then the document decoded into the fixed response document.
void CurrentDemandResDecode(benchmark::State& state)
{
    uint8_t frame[256];
    size_t length = V2gtpHeader::size;
    // The input comes from this codec's own encoder, so this benchmark shows that the two
    // directions accept each other, not that either matches a reference stream.
    if (DinCodec::encode(currentDemandRes(), frame, sizeof frame, &length) != 0)
        std::abort();
    V2gtpHeader written;
    written.payloadLength = uint32_t(length - V2gtpHeader::size);
    written.writeTo(frame, sizeof frame);
    // Static, so the large document stays off the stack and the same one is decoded into every
    // time; the loop does not clear it between messages.
    static DinExiDocument response;
    ThreadAllocations::countThisThread = true;
    const long before = ThreadAllocations::allocations.load();
    ThreadAllocations::counting = true;
    for (auto _ : state) {
        V2gtpHeader header;
        if (header.readFrom(frame, length) != 0)
            std::abort();
        size_t position = V2gtpHeader::size;
        // The end of the input is taken from the length in the header just read, as a receiver
        // would, not from the length known here.
        if (DinCodec::decode(frame, V2gtpHeader::size + header.payloadLength, &position, &response) != 0)
            std::abort();
        benchmark::DoNotOptimize(response.V2G_Message.Body.CurrentDemandRes.EVSEPresentVoltage.Value);
    }
    ThreadAllocations::counting = false;
    reportAllocations(state, before);
}
BENCHMARK(CurrentDemandResDecode);

// ISO 15118-2: the same exchange with the ISO session's values, the request
// built as the session builds it (body cleared, then filled) every time.
const uint8_t isoSessionId[8] = {0xa5, 0xc3, 0xe1, 0xf0, 0xb2, 0xd4, 0x96, 0x87};

// The multiplier is used twice, as the stored exponent and to scale the value, so the two always
// match: 50000 with multiplier 3 gives 50 and exponent 3.
Iso1PhysicalValueType isoValue(double physical, int8_t multiplier, Iso1UnitSymbol unit)
{
    Iso1PhysicalValueType value;
    value.Multiplier = multiplier;
    value.Unit = unit;
    value.Value = PhysicalValue::valueFor(physical, multiplier);
    return value;
}

// Resets only the body, which drops flags and values of an earlier fill and leaves the header
// alone. The session must therefore have been set before.
void fillIsoCurrentDemandReq(Iso1EXIDocument& document)
{
    initIso1BodyType(&document.V2G_Message.Body);
    Iso1BodyType& body = document.V2G_Message.Body;
    body.CurrentDemandReq_isUsed = true;
    Iso1CurrentDemandReqType& request = body.CurrentDemandReq;
    request.DC_EVStatus.EVReady = true;
    request.DC_EVStatus.EVRESSSOC = 55;
    request.EVTargetCurrent = isoValue(100, 0, Iso1UnitSymbol::A);
    request.EVMaximumVoltageLimit = isoValue(500, 0, Iso1UnitSymbol::V);
    request.EVMaximumVoltageLimit_isUsed = true;
    request.EVMaximumCurrentLimit = isoValue(200, 0, Iso1UnitSymbol::A);
    request.EVMaximumCurrentLimit_isUsed = true;
    request.EVMaximumPowerLimit = isoValue(100000, 3, Iso1UnitSymbol::W);
    request.EVMaximumPowerLimit_isUsed = true;
    // Only the presence flag is set here; the element's value is not assigned in this function.
    request.BulkChargingComplete_isUsed = true;
    request.EVTargetVoltage = isoValue(400, 0, Iso1UnitSymbol::V);
}

// Initialises the whole document, body included, so it must run before the body is filled.
void setIsoSession(Iso1EXIDocument& document)
{
    initIso1EXIDocument(&document);
    document.V2G_Message_isUsed = true;
    document.V2G_Message.Header.SessionID.bytesLen = sizeof isoSessionId;
    for (size_t i = 0; i < sizeof isoSessionId; ++i)
        document.V2G_Message.Header.SessionID.bytes[i] = isoSessionId[i];
}

void IsoCurrentDemandReqEncode(benchmark::State& state)
{
    static Iso1EXIDocument document;
    setIsoSession(document);
    uint8_t buffer[256];
    // The CurrentDemandReq vector's stream, so that the timed request is the session's.
    static const uint8_t expected[] = {0x80, 0x98, 0x02, 0x29, 0x70, 0xf8, 0x7c, 0x2c, 0xb5, 0x25, 0xa1, 0xd0, 0xd1,
                                       0x00, 0x1b, 0x81, 0x86, 0x0c, 0x80, 0x18, 0x81, 0xe8, 0x06, 0x01, 0x86, 0x19,
                                       0x00, 0x20, 0x61, 0x41, 0x90, 0x00, 0x43, 0x10, 0x24, 0x00, 0xc0};
    fillIsoCurrentDemandReq(document);
    // Starts at 0 because the expected stream has no transport header. The length is compared
    // before the bytes, so both must match in full: 37 bytes here.
    size_t checked = 0;
    if (Iso1Codec::encode(document, buffer, sizeof buffer, &checked) != 0 || checked != sizeof expected ||
        std::memcmp(buffer, expected, sizeof expected) != 0)
        std::abort();
    ThreadAllocations::countThisThread = true;
    const long before = ThreadAllocations::allocations.load();
    ThreadAllocations::counting = true;
    for (auto _ : state) {
        // The refill is part of the timed work, unlike in the DIN encode benchmark, so the two
        // times do not measure the same steps.
        fillIsoCurrentDemandReq(document);
        size_t position = V2gtpHeader::size;
        if (Iso1Codec::encode(document, buffer, sizeof buffer, &position) != 0)
            std::abort();
        V2gtpHeader header;
        // For the 37-byte stream checked above, position ends 37 past the header and the payload
        // length is 37.
        header.payloadLength = uint32_t(position - V2gtpHeader::size);
        header.writeTo(buffer, sizeof buffer);
        benchmark::DoNotOptimize(buffer);
    }
    ThreadAllocations::counting = false;
    reportAllocations(state, before);
}
BENCHMARK(IsoCurrentDemandReqEncode);

// CurrentDemandRes_OK of the reference vectors, framed.
void IsoCurrentDemandResDecode(benchmark::State& state)
{
    static const uint8_t exi[] = {0x80, 0x98, 0x02, 0x29, 0x70, 0xf8, 0x7c, 0x2c, 0xb5, 0x25, 0xa1, 0xd0, 0xe0,
                                  0x00, 0x00, 0x00, 0x20, 0x40, 0xc4, 0x08, 0xf0, 0x30, 0x20, 0xc3, 0x8c, 0x1c,
                                  0x00, 0x00, 0x31, 0x03, 0xd0, 0x0c, 0x06, 0x18, 0x64, 0x00, 0x81, 0x85, 0x03,
                                  0x20, 0x09, 0x5a, 0x5a, 0x30, 0x30, 0x30, 0x30, 0x30, 0x00, 0x08};
    uint8_t frame[256];
    V2gtpHeader written;
    // The payload is a ready stream of 50 bytes, so its length is known before anything is copied
    // and the ISO encoder takes no part.
    written.payloadLength = sizeof exi;
    written.writeTo(frame, sizeof frame);
    for (size_t i = 0; i < sizeof exi; ++i)
        frame[V2gtpHeader::size + i] = exi[i];
    const size_t length = V2gtpHeader::size + sizeof exi;
    static Iso1EXIDocument response;
    ThreadAllocations::countThisThread = true;
    const long before = ThreadAllocations::allocations.load();
    ThreadAllocations::counting = true;
    for (auto _ : state) {
        V2gtpHeader header;
        if (header.readFrom(frame, length) != 0)
            std::abort();
        size_t position = V2gtpHeader::size;
        // Position starts at the payload and the end is header size plus the announced 50 bytes,
        // which equals length for this frame.
        if (Iso1Codec::decode(frame, V2gtpHeader::size + header.payloadLength, &position, &response) != 0)
            std::abort();
        benchmark::DoNotOptimize(response.V2G_Message.Body.CurrentDemandRes.EVSEPresentVoltage.Value);
    }
    ThreadAllocations::counting = false;
    reportAllocations(state, before);
}
BENCHMARK(IsoCurrentDemandResDecode);
}

// Supplies main, which runs the four benchmarks registered above and accepts the library's
// command-line options.
BENCHMARK_MAIN();
