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
    return McWireFields::decode(bytes, wireSize, *this, measWire);
}

QByteArray BurdenMeas::toWire() const
{
    return McWireFields::encode(wireSize, *this, measWire);
}
