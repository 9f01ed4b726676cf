#include "User.h"

#include "Common/drivers/PasswordHasher.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto publicFields = std::make_tuple(recordField("userName", &User::userName),
                                              recordField("firstName", &User::firstName),
                                              recordField("lastName", &User::lastName),
                                              recordField("isAdmin", &User::isAdmin));
// Stored, and accepted from a peer, but never written to JSON.
constexpr auto secretFields = std::make_tuple(recordField("salt", &User::salt),
                                              recordField("hashedPassword", &User::hashedPassword));
constexpr int minimumHashLength = 2 * PasswordHasher::keyBytes;
}

User::User(const QJsonValue& json) : I_DbRecord(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, publicFields);
    RecordFields::readJson(object, *this, secretFields);
}

User::User(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, publicFields);
    RecordFields::readRow(row, *this, secretFields);
}

QJsonObject User::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, publicFields);
    return object;
}

KeyValues User::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, publicFields);
    RecordFields::writeRow(row, *this, secretFields);
    return row;
}

ErrorCodeString User::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (userName.size() < 3)
        return invalidEntry(QStringLiteral("Username should be at least 3 characters"));
    if (firstName.isEmpty())
        return invalidEntry(QStringLiteral("firstName should not be empty!"));
    if (lastName.isEmpty())
        return invalidEntry(QStringLiteral("lastName should not be empty!"));
    if (salt.isEmpty())
        return invalidEntry(QStringLiteral("salt value should not be empty!"));
    if (hashedPassword.size() < minimumHashLength)
        return invalidEntry(
            QStringLiteral("hashedPassword should be at least %1 characters long!").arg(minimumHashLength));
    return ErrorCodeString();
}

void User::setPassword(const QString& password)
{
    salt = PasswordHasher::newSalt();
    hashedPassword = PasswordHasher::hash(password, salt);
}

bool User::passwordMatches(const QString& password) const
{
    return PasswordHasher::matches(password, salt, hashedPassword);
}

bool User::operator==(const User& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, publicFields)
        && RecordFields::equal(*this, other, secretFields);
}
