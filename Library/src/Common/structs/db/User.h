#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// A person who may work with the instruments. The row keeps no password in
// the clear, only a salt and the salted hash (PasswordHasher); the JSON form
// leaves both out so that no reply carries them.
class User : public I_DbRecord
{
public:
    User() = default;
    explicit User(const QJsonValue& json);
    explicit User(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("User"); }

    // A fresh salt and the hash of the password with it.
    void setPassword(const QString& password);
    bool passwordMatches(const QString& password) const;

    bool operator==(const User& other) const;
    bool operator!=(const User& other) const { return !(*this == other); }

    QString userName;
    QString firstName;
    QString lastName;
    QString salt;
    QString hashedPassword;
    bool isAdmin = false;
};

Q_DECLARE_METATYPE(User)
