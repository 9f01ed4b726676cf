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
    const ErrorCodeString length = McWireFields::checkLength(bytes, wireSize);
    if (length.errorCode == 0)
        McWireFields::read(bytes, 0, *this, bufferWire);
    return length;
}

QByteArray ActiveCompAdcResultsBuffer::toWire() const
{
    QByteArray bytes(wireSize, '\0');
    McWireFields::write(bytes, 0, *this, bufferWire);
    return bytes;
}
