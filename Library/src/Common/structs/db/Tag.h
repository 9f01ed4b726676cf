#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>
#include <QStringList>

// One free-text tag under which users group equipment and sequences.
class Tag : public I_DbRecord
{
public:
    Tag() = default;
    explicit Tag(const QJsonValue& json);
    explicit Tag(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    // The name is required only when the tag is about to be stored.
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("Tag"); }

    // items is not compared.
    bool operator==(const Tag& other) const;
    bool operator!=(const Tag& other) const { return !(*this == other); }

    QString tagName;
    // Identifying texts of the tagged items, gathered in memory only.
    QStringList items;
};

Q_DECLARE_METATYPE(Tag)
