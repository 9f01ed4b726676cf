#include "LocationCodeLibrary.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto codeFields = std::make_tuple(recordField("locationCode", &LocationCodeLibrary::locationCode));
}

LocationCodeLibrary::LocationCodeLibrary(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, codeFields);
}

LocationCodeLibrary::LocationCodeLibrary(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, codeFields);
}

QJsonObject LocationCodeLibrary::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, codeFields);
    return object;
}

KeyValues LocationCodeLibrary::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, codeFields);
    return row;
}

ErrorCodeString LocationCodeLibrary::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (locationCode.isEmpty())
        return invalidEntry(QStringLiteral("locationCode should not be empty!"));
    return ErrorCodeString();
}

bool LocationCodeLibrary::operator==(const LocationCodeLibrary& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, codeFields);
}
