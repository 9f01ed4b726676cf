#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// One selectable location code for a site's siteLocationCode. Library entry:
// the current one is the newest row that is not dirty with its code.
class LocationCodeLibrary : public I_DbRecord
{
public:
    LocationCodeLibrary() = default;
    explicit LocationCodeLibrary(const QJsonValue& json);
    explicit LocationCodeLibrary(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("LocationCodeLibrary"); }

    bool operator==(const LocationCodeLibrary& other) const;
    bool operator!=(const LocationCodeLibrary& other) const { return !(*this == other); }

    QString locationCode;
};

Q_DECLARE_METATYPE(LocationCodeLibrary)
