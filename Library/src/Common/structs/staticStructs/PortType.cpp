/*
 * Answers questions about a port type from two separate tables. The name map covers the five
 * supported types and drives text, JSON and the list of offered types; the row table covers all
 * ten types except UNKNOWN and drives the family and DC predicates. A new type therefore needs a
 * row for the predicates, and a name only if it is to be offered.
 */
#include "PortType.h"

#include "Common/structs/jsonable/EnumNameMap.h"

namespace PortType {

namespace {
// Built on the first call, so the conversions can be used during the static setup of other units.
const EnumNameMap<PORT_TYPE>& kPortValMap()
{
    static const EnumNameMap<PORT_TYPE> names = {
        {CCS1_AC, "CCS1_AC"},
        {CCS1_DC, "CCS1_DC"},
        {TESLA_AC, "Tesla_AC"},
        {TESLA_DC, "Tesla_DC"},
        {CHADEMO, "CHAdeMO"},
    };
    return names;
}

// Constant-initialised: readable before this unit's static setup has run.
constexpr char unknownName[] = "Unknown";

// None is the answer for a type without a row, which makes all family predicates false for it.
enum class Family { None, Ccs1, Ccs2, Tesla, Gbt, Chademo, Chaoji };

struct PortRow
{
    PORT_TYPE type;
    Family family;
    bool dcTest;
};

// clang-format off
constexpr PortRow portRows[] = {
    // type     family           DC test
    {CCS1_AC,   Family::Ccs1,    false},
    {CCS1_DC,   Family::Ccs1,    true},
    {CCS2_AC,   Family::Ccs2,    false},
    {CCS2_DC,   Family::Ccs2,    true},
    {TESLA_AC,  Family::Tesla,   false},
    {TESLA_DC,  Family::Tesla,   true},
    {CHADEMO,   Family::Chademo, true},
    {GBT_AC,    Family::Gbt,     false},
    {GBT_DC,    Family::Gbt,     true},
    {CHAOJI,    Family::Chaoji,  true},
};
// clang-format on

// UNKNOWN and values outside the enumeration have no row.
const PortRow* rowOf(PORT_TYPE type)
{
    for (const PortRow& row : portRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

Family familyOf(PORT_TYPE type)
{
    const PortRow* row = rowOf(type);
    return row ? row->family : Family::None;
}
}

bool isCcs1(PORT_TYPE type) { return familyOf(type) == Family::Ccs1; }
bool isCcs2(PORT_TYPE type) { return familyOf(type) == Family::Ccs2; }
bool isTesla(PORT_TYPE type) { return familyOf(type) == Family::Tesla; }
bool isGbt(PORT_TYPE type) { return familyOf(type) == Family::Gbt; }
bool isChademo(PORT_TYPE type) { return familyOf(type) == Family::Chademo; }
bool isChaoji(PORT_TYPE type) { return familyOf(type) == Family::Chaoji; }

bool isDcTest(PORT_TYPE type)
{
    const PortRow* row = rowOf(type);
    // The null check comes first, so UNKNOWN answers false instead of reading through a null row.
    return row && row->dcTest;
}

QString toQString(const PORT_TYPE& type)
{
    return kPortValMap().name(type, unknownName);
}

PORT_TYPE fromQString(const QString& text)
{
    // Going through text loses the unnamed types: GBT_DC is written as "Unknown" and comes back as
    // UNKNOWN.
    return kPortValMap().value(text, UNKNOWN);
}

void fromQString(const QString& text, PORT_TYPE& type)
{
    type = fromQString(text);
}

QJsonValue toQJsonValue(PORT_TYPE type)
{
    return kPortValMap().toJson(type, unknownName);
}

void fromQJsonVal(const QJsonValue& json, PORT_TYPE& type)
{
    kPortValMap().fromJson(json, type, UNKNOWN);
}

const QVector<PORT_TYPE>& allPortTypes()
{
    // Taken from the name map, so a name added there also extends this list and the names below.
    static const QVector<PORT_TYPE> portTypes = kPortValMap().values().toVector();
    return portTypes;
}

QStringList allSupportedPortModelNames()
{
    QStringList names;
    for (PORT_TYPE type : allPortTypes())
        names.append(toQString(type));
    return names;
}

}
