#include "Projects/Dornel5MainApp/Dornel5AdcValue.h"

#include "Common/structs/mcStructs/McWireFields.h"

#include <tuple>

namespace {
constexpr auto dornel5AdcWire = std::make_tuple(wireField(0, &Dornel5AdcValue::adc3Buffer));
}

ErrorCodeString Dornel5AdcValue::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, dornel5AdcWire);
}

QByteArray Dornel5AdcValue::toWire() const
{
    return McWireFields::encode(wireSize, *this, dornel5AdcWire);
}
