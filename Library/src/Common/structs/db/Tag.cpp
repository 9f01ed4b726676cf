/*
 * Stores a tag through the one-entry tagFields list, with I_DbRecord handling its own part first
 * in each method; items is in neither the JSON nor the row, so it is lost on a round trip.
 */
#include "Tag.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto tagFields = std::make_tuple(recordField("tagName", &Tag::tagName));
}

Tag::Tag(const QJsonValue& json) : I_DbRecord(json)
{
    // toObject gives an empty object when the value is not one.
    RecordFields::readJson(json.toObject(), *this, tagFields);
}

Tag::Tag(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, tagFields);
}

QJsonObject Tag::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, tagFields);
    return object;
}

KeyValues Tag::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, tagFields);
    return row;
}

ErrorCodeString Tag::isValid(bool checkRecordKey) const
{
    // A base error is returned first, so it hides a missing name.
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && tagName.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("tagName should not be empty!"));
    return ErrorCodeString();
}

bool Tag::operator==(const Tag& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, tagFields);
}
