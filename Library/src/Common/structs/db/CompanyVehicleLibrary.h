#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// One test vehicle of the user's company, identified by its VIN. Library
// entry: the current one is the newest row that is not dirty with its VIN.
class CompanyVehicleLibrary : public I_DbRecord
{
public:
    CompanyVehicleLibrary() = default;
    explicit CompanyVehicleLibrary(const QJsonValue& json);
    explicit CompanyVehicleLibrary(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CompanyVehicleLibrary"); }

    bool operator==(const CompanyVehicleLibrary& other) const;
    bool operator!=(const CompanyVehicleLibrary& other) const { return !(*this == other); }

    QString vehicleVin;
    qint32 vehicleYear = 0;
    QString vehicleMake;
    QString vehicleModel;
    QString vehicleModelTrim;
};

Q_DECLARE_METATYPE(CompanyVehicleLibrary)
