// The power-line session's hottest exchange through the EXI codec: a
// CurrentDemandReq encoded and a CurrentDemandRes decoded, with the heap
// allocations each makes (none expected: the documents and buffers are
// fixed). The controller ticks every 100 ms and a response may take 2000 ms.
#include <cstdlib>

#include "ThreadAllocations.h"
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/PhysicalValue.h"
#include "drivers/exi/V2gtpHeader.h"

#include <benchmark/benchmark.h>

namespace {
const uint8_t sessionId[8] = {0x3f, 0x9a, 0x01, 0xc4, 0xe2, 0xb7, 0x5d, 0x60};

void setSession(DinMessageHeaderType& header)
{
    header.SessionID.bytesLen = sizeof sessionId;
    for (size_t i = 0; i < sizeof sessionId; ++i)
        header.SessionID.bytes[i] = sessionId[i];
}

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
    request.EVMaximumPowerLimit = PhysicalValue::din(100000, 3, DinUnitSymbolType::W);
    request.EVMaximumPowerLimit_isUsed = true;
    request.EVTargetVoltage = PhysicalValue::din(400, 0, DinUnitSymbolType::V);
    return document;
}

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
    response.EVSEPresentCurrent = PhysicalValue::din(99.5, -1, DinUnitSymbolType::A);
    response.EVSEMaximumVoltageLimit = PhysicalValue::din(500, 0, DinUnitSymbolType::V);
    response.EVSEMaximumVoltageLimit_isUsed = true;
    response.EVSEMaximumCurrentLimit = PhysicalValue::din(200, 0, DinUnitSymbolType::A);
    response.EVSEMaximumCurrentLimit_isUsed = true;
    response.EVSEMaximumPowerLimit = PhysicalValue::din(50000, 3, DinUnitSymbolType::W);
    response.EVSEMaximumPowerLimit_isUsed = true;
    return document;
}

void reportAllocations(benchmark::State& state, long before)
{
    const long made = ThreadAllocations::allocations.load() - before;
    state.counters["allocations/msg"] =
        benchmark::Counter(double(made) / double(state.iterations()));
}

// Encoded after the transport header's room, then framed, as the controller sends it.
void CurrentDemandReqEncode(benchmark::State& state)
{
    const DinExiDocument document = currentDemandReq();
    uint8_t buffer[256];
    ThreadAllocations::countThisThread = true;
    const long before = ThreadAllocations::allocations.load();
    ThreadAllocations::counting = true;
    for (auto _ : state) {
        size_t position = V2gtpHeader::size;
        if (DinCodec::encode(document, buffer, sizeof buffer, &position) != 0)
            std::abort();
        V2gtpHeader header;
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
    if (DinCodec::encode(currentDemandRes(), frame, sizeof frame, &length) != 0)
        std::abort();
    V2gtpHeader written;
    written.payloadLength = uint32_t(length - V2gtpHeader::size);
    written.writeTo(frame, sizeof frame);
    static DinExiDocument response;
    ThreadAllocations::countThisThread = true;
    const long before = ThreadAllocations::allocations.load();
    ThreadAllocations::counting = true;
    for (auto _ : state) {
        V2gtpHeader header;
        if (header.readFrom(frame, length) != 0)
            std::abort();
        size_t position = V2gtpHeader::size;
        if (DinCodec::decode(frame, V2gtpHeader::size + header.payloadLength, &position, &response) != 0)
            std::abort();
        benchmark::DoNotOptimize(response.V2G_Message.Body.CurrentDemandRes.EVSEPresentVoltage.Value);
    }
    ThreadAllocations::counting = false;
    reportAllocations(state, before);
}
BENCHMARK(CurrentDemandResDecode);
}

BENCHMARK_MAIN();
