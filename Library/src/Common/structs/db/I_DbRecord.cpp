#include "I_DbRecord.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto baseFields = std::make_tuple(recordField("recordKey", &I_DbRecord::recordKey),
                                            recordField("insertedBy", &I_DbRecord::insertedBy),
                                            recordField("insertedDateTime", &I_DbRecord::insertedDateTime),
                                            recordField("dirty", &I_DbRecord::dirty));
}

I_DbRecord::I_DbRecord(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, baseFields);
}

I_DbRecord::I_DbRecord(const KeyValues& row)
{
    RecordFields::readRow(row, *this, baseFields);
}

I_DbRecord::~I_DbRecord() = default;

QJsonObject I_DbRecord::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, baseFields);
    return object;
}

KeyValues I_DbRecord::toKeyValues() const
{
    KeyValues row;
    RecordFields::writeRow(row, *this, baseFields);
    return row;
}

ErrorCodeString I_DbRecord::isValid(bool checkRecordKey) const
{
    if (checkRecordKey && recordKey == 0)
        return invalidEntry(QStringLiteral("RecordKey should not be empty!"));
    return ErrorCodeString();
}

ErrorCodeString I_DbRecord::invalidEntry(const QString& reason) const
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid ") + getTableName() + QStringLiteral(" entry - ")
                                             + reason);
}

bool I_DbRecord::operator==(const I_DbRecord& other) const
{
    return RecordFields::equal(*this, other, baseFields);
}
