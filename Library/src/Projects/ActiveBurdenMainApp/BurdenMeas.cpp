#include "Projects/ActiveBurdenMainApp/BurdenMeas.h"

#include "Common/structs/mcStructs/McWireFields.h"

#include <tuple>

namespace {
constexpr auto measWire = std::make_tuple(wireField(0, &BurdenMeas::upperLimit),
                                          wireField(4096, &BurdenMeas::lowerLimit));
static_assert(McWireFields::sizeOnWire<decltype(BurdenMeas::upperLimit)>() == 4096, "stored layout");
}

ErrorCodeString BurdenMeas::fromWire(const QByteArray& bytes)
{
    const ErrorCodeString length = McWireFields::checkLength(bytes, wireSize);
    if (length.errorCode == 0)
        McWireFields::read(bytes, 0, *this, measWire);
    return length;
}

QByteArray BurdenMeas::toWire() const
{
    QByteArray bytes(wireSize, '\0');
    McWireFields::write(bytes, 0, *this, measWire);
    return bytes;
}
