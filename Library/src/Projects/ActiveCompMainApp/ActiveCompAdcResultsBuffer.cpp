#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"

#include "Common/structs/mcStructs/McWireFields.h"

#include <tuple>

namespace {
using B = ActiveCompAdcResultsBuffer;

constexpr auto bufferWire = std::make_tuple(wireField(0, &B::adcBuffer), wireField(2116, &B::adcResults));
static_assert(McWireFields::sizeOnWire<decltype(B::adcBuffer)>() == 2116, "stored layout");
}

ErrorCodeString ActiveCompAdcResultsBuffer::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, bufferWire);
}

QByteArray ActiveCompAdcResultsBuffer::toWire() const
{
    return McWireFields::encode(wireSize, *this, bufferWire);
}
