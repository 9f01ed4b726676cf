#include "ItemTag.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/jsonable/EnumNameMap.h"

namespace {
using I = ItemTag;

const EnumNameMap<I::TagType>& tagTypeNames()
{
    static const EnumNameMap<I::TagType> names = {
        {I::TagTypeMeter, "Meter"},
        {I::TagTypeCt, "Ct"},
        {I::TagTypeVt, "Vt"},
        {I::TagTypeMeterStation, "MeterStation"},
        {I::TagTypeCharger, "EvseCharger"},
        {I::TagTypeSequencePzThreePhase, Sequence::toDeviceTypeString(Sequence::PAZZIK_THREE_PHASE)},
        {I::TagTypeSequencePzSeriesParallel, Sequence::toDeviceTypeString(Sequence::PAZZIK_SERIES_PARALLEL)},
        {I::TagTypeSequenceKevaru, Sequence::toDeviceTypeString(Sequence::FEXO19)},
        {I::TagTypeSequenceDromil, Sequence::toDeviceTypeString(Sequence::FEXO1)},
    };
    return names;
}

constexpr auto itemTagFields = std::make_tuple(recordField("tagName", &I::tagName),
                                               recordField("itemType", &I::itemType),
                                               recordField("itemId", &I::itemId));

ErrorCodeString badData(const char* message)
{
    return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(message));
}
}

ItemTag::ItemTag(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, itemTagFields);
}

ItemTag::ItemTag(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, itemTagFields);
}

QJsonObject ItemTag::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, itemTagFields);
    return object;
}

KeyValues ItemTag::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, itemTagFields);
    return row;
}

ErrorCodeString ItemTag::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && tagName.isEmpty())
        return badData("tagName should not be empty!");
    if (itemType == TagTypeUnknown)
        return badData("Unknown tag type");
    if (itemId.isEmpty())
        return badData("itemId should not be empty!");
    return ErrorCodeString();
}

QString ItemTag::toTagTypeString(const TagType& type)
{
    return tagTypeNames().name(type, QString());
}

ItemTag::TagType ItemTag::toTagType(const QString& text)
{
    return tagTypeNames().value(text, TagTypeUnknown);
}

bool ItemTag::operator==(const ItemTag& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, itemTagFields);
}

QString toQString(ItemTag::TagType type) { return ItemTag::toTagTypeString(type); }
void fromQString(const QString& text, ItemTag::TagType& type) { type = ItemTag::toTagType(text); }
QJsonValue toQJsonValue(ItemTag::TagType type) { return ItemTag::toTagTypeString(type); }

void fromQJsonVal(const QJsonValue& json, ItemTag::TagType& type)
{
    if (json.isString())
        type = ItemTag::toTagType(json.toString());
}
