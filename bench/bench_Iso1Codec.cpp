// The ISO 15118-2 codec on the message a DC session sends most: the vehicle's
// CurrentDemandReq and the charger's CurrentDemandRes, each encoded and
// decoded, with the values of the reference vectors (checked against their
// bytes before anything is timed). A request as the session builds it is
// timed from the cleared body to the encoded stream.
//
// Counters: usPerMessage, the share of the charger controller's 100 ms tick
// and of the 2000 ms response window one message takes, and the heap
// allocations per message (0 expected: the documents and buffers are the
// caller's).

#include "drivers/exi/Iso1Codec.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// Last: it replaces the allocator's entry points the headers above declare.
#include "ThreadAllocations.h"

namespace {
const uint8_t sessionID[8] = {0xa5, 0xc3, 0xe1, 0xf0, 0xb2, 0xd4, 0x96, 0x87};

// CurrentDemandReq and CurrentDemandRes_OK of the reference vectors.
const char* const requestHex = "8098022970f87c2cb525a1d0d1001b81860c801881e80601861900206141900043102400c0";
const char* const responseHex = "8098022970f87c2cb525a1d0e00000002040c408f03020c38c1c00003103d00c0618640081850320"
                                "095a5a30303030300008";

std::vector<uint8_t> fromHex(const char* hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        unsigned value = 0;
        std::sscanf(hex + i, "%2x", &value);
        bytes.push_back(uint8_t(value));
    }
    return bytes;
}

Iso1PhysicalValueType physical(int8_t multiplier, Iso1UnitSymbol unit, int16_t value)
{
    Iso1PhysicalValueType v;
    v.Multiplier = multiplier;
    v.Unit = unit;
    v.Value = value;
    return v;
}

// The request as the session fills it: 400 V, 100 A, SOC 55, limits 500 V,
// 200 A, 100 kW.
void fillRequest(Iso1EXIDocument& document)
{
    initIso1BodyType(&document.V2G_Message.Body);
    Iso1BodyType& body = document.V2G_Message.Body;
    body.CurrentDemandReq_isUsed = true;
    Iso1CurrentDemandReqType& req = body.CurrentDemandReq;
    req.DC_EVStatus.EVReady = true;
    req.DC_EVStatus.EVErrorCode = Iso1DC_EVErrorCode::NO_ERROR;
    req.DC_EVStatus.EVRESSSOC = 55;
    req.EVTargetCurrent = physical(0, Iso1UnitSymbol::A, 100);
    req.EVTargetVoltage = physical(0, Iso1UnitSymbol::V, 400);
    req.EVMaximumVoltageLimit = physical(0, Iso1UnitSymbol::V, 500);
    req.EVMaximumVoltageLimit_isUsed = true;
    req.EVMaximumCurrentLimit = physical(0, Iso1UnitSymbol::A, 200);
    req.EVMaximumCurrentLimit_isUsed = true;
    req.EVMaximumPowerLimit = physical(3, Iso1UnitSymbol::W, 100);
    req.EVMaximumPowerLimit_isUsed = true;
    req.BulkChargingComplete = false;
    req.BulkChargingComplete_isUsed = true;
    req.ChargingComplete = false;
}

std::unique_ptr<Iso1EXIDocument> sessionDocument()
{
    auto document = std::make_unique<Iso1EXIDocument>();
    initIso1EXIDocument(document.get());
    document->V2G_Message_isUsed = true;
    std::memcpy(document->V2G_Message.Header.SessionID.bytes, sessionID, sizeof sessionID);
    document->V2G_Message.Header.SessionID.bytesLen = sizeof sessionID;
    return document;
}

void requireBytes(const uint8_t* bytes, size_t size, const std::vector<uint8_t>& expected, const char* what)
{
    if (size != expected.size() || std::memcmp(bytes, expected.data(), size) != 0) {
        std::fprintf(stderr, "bench_Iso1Codec: %s differs from its vector\n", what);
        std::exit(1);
    }
}

void report(benchmark::State& state, double seconds, long allocations)
{
    const double messages = double(state.iterations());
    const double microseconds = seconds * 1e6 / messages;
    state.counters["usPerMessage"] = microseconds;
    state.counters["shareOf100msTick"] = microseconds / 100e3;
    state.counters["shareOf2000msWindow"] = microseconds / 2000e3;
    state.counters["allocsPerMessage"] = double(allocations) / messages;
    state.counters["documentBytes"] = double(sizeof(Iso1EXIDocument));
}

// Times the loop and counts this thread's heap allocations while it lives.
struct Measured
{
    Measured()
    {
        ThreadAllocations::allocations = 0;
        ThreadAllocations::countThisThread = true;
        ThreadAllocations::counting = true;
        start = std::chrono::steady_clock::now();
    }
    void stop()
    {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ThreadAllocations::counting = false;
        ThreadAllocations::countThisThread = false;
        allocations = ThreadAllocations::allocations.load();
    }

    std::chrono::steady_clock::time_point start;
    double seconds = 0;
    long allocations = 0;
};

void encodeCurrentDemandReq(benchmark::State& state)
{
    auto document = sessionDocument();
    uint8_t frame[256];
    size_t position = 8;
    fillRequest(*document);
    if (Iso1Codec::encode(*document, frame, sizeof frame, &position) != 0)
        std::exit(1);
    requireBytes(frame + 8, position - 8, fromHex(requestHex), "the request");

    Measured measured;
    for (auto _ : state) {
        fillRequest(*document);
        position = 8;
        benchmark::DoNotOptimize(Iso1Codec::encode(*document, frame, sizeof frame, &position));
        benchmark::ClobberMemory();
    }
    measured.stop();
    report(state, measured.seconds, measured.allocations);
}

void decodeCurrentDemandRes(benchmark::State& state)
{
    const std::vector<uint8_t> stream = fromHex(responseHex);
    auto document = std::make_unique<Iso1EXIDocument>();
    size_t position = 0;
    if (Iso1Codec::decode(stream.data(), stream.size(), &position, document.get()) != 0 ||
        !document->V2G_Message.Body.CurrentDemandRes_isUsed || position != stream.size())
        std::exit(1);

    Measured measured;
    for (auto _ : state) {
        position = 0;
        benchmark::DoNotOptimize(Iso1Codec::decode(stream.data(), stream.size(), &position, document.get()));
        benchmark::ClobberMemory();
    }
    measured.stop();
    report(state, measured.seconds, measured.allocations);
}

// The charger's side of the same exchange, for scale.
void decodeCurrentDemandReq(benchmark::State& state)
{
    const std::vector<uint8_t> stream = fromHex(requestHex);
    auto document = std::make_unique<Iso1EXIDocument>();
    Measured measured;
    for (auto _ : state) {
        size_t position = 0;
        benchmark::DoNotOptimize(Iso1Codec::decode(stream.data(), stream.size(), &position, document.get()));
        benchmark::ClobberMemory();
    }
    measured.stop();
    report(state, measured.seconds, measured.allocations);
}

void encodeCurrentDemandRes(benchmark::State& state)
{
    const std::vector<uint8_t> stream = fromHex(responseHex);
    auto document = std::make_unique<Iso1EXIDocument>();
    size_t position = 0;
    if (Iso1Codec::decode(stream.data(), stream.size(), &position, document.get()) != 0)
        std::exit(1);
    uint8_t buffer[256];
    position = 0;
    if (Iso1Codec::encode(*document, buffer, sizeof buffer, &position) != 0)
        std::exit(1);
    requireBytes(buffer, position, stream, "the response");

    Measured measured;
    for (auto _ : state) {
        position = 0;
        benchmark::DoNotOptimize(Iso1Codec::encode(*document, buffer, sizeof buffer, &position));
        benchmark::ClobberMemory();
    }
    measured.stop();
    report(state, measured.seconds, measured.allocations);
}
}

BENCHMARK(encodeCurrentDemandReq);
BENCHMARK(decodeCurrentDemandRes);
BENCHMARK(decodeCurrentDemandReq);
BENCHMARK(encodeCurrentDemandRes);

BENCHMARK_MAIN();
