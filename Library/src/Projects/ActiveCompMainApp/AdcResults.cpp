#include "Projects/ActiveCompMainApp/AdcResults.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"

#include <tuple>

namespace {
constexpr auto adcFields = std::make_tuple(
    recordField("dc", &AdcResults::dc),
    recordField("acRms", &AdcResults::acRms),
    recordField("rmsFund", &AdcResults::rmsFund),
    recordField("phase", &AdcResults::phase),
    recordField("acRmsHighFreq", &AdcResults::acRmsHighFreq),
    recordField("thd", &AdcResults::thd));

constexpr auto adcWire = std::make_tuple(
    wireField(0, &AdcResults::dc),
    wireField(4, &AdcResults::acRms),
    wireField(8, &AdcResults::rmsFund),
    wireField(12, &AdcResults::phase),
    wireField(16, &AdcResults::acRmsHighFreq),
    wireField(20, &AdcResults::thd));
}

AdcResults::AdcResults(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, adcFields);
}

QJsonObject AdcResults::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, adcFields);
    return object;
}

AdcResults AdcResults::readAt(const QByteArray& bytes, int offset)
{
    AdcResults results;
    McWireFields::read(bytes, offset, results, adcWire);
    return results;
}

void AdcResults::writeAt(QByteArray& bytes, int offset) const
{
    McWireFields::write(bytes, offset, *this, adcWire);
}

bool AdcResults::operator==(const AdcResults& other) const
{
    return RecordFields::equal(*this, other, adcFields);
}
