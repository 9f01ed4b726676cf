/*
 * Moves a vehicle between object, JSON and database row, and checks and compares it. In each
 * conversion the base record handles its own part first, then the one table vehicleFields drives
 * the rest, so both forms and equality cover the same five members.
 */
#include "CompanyVehicleLibrary.h"

#include "Common/structs/db/RecordFields.h"

namespace {
// The strings are the names used in JSON and in the row alike. A member missing here would be
// neither read, written nor compared.
constexpr auto vehicleFields = std::make_tuple(recordField("vehicleVin", &CompanyVehicleLibrary::vehicleVin),
                                               recordField("vehicleYear", &CompanyVehicleLibrary::vehicleYear),
                                               recordField("vehicleMake", &CompanyVehicleLibrary::vehicleMake),
                                               recordField("vehicleModel", &CompanyVehicleLibrary::vehicleModel),
                                               recordField("vehicleModelTrim",
                                                           &CompanyVehicleLibrary::vehicleModelTrim));
}

CompanyVehicleLibrary::CompanyVehicleLibrary(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, vehicleFields);
}

CompanyVehicleLibrary::CompanyVehicleLibrary(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, vehicleFields);
}

QJsonObject CompanyVehicleLibrary::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, vehicleFields);
    return object;
}

KeyValues CompanyVehicleLibrary::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, vehicleFields);
    return row;
}

ErrorCodeString CompanyVehicleLibrary::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // Zero, the value of a year that was not set, passes; -1 is refused.
    if (vehicleYear < 0)
        return invalidEntry(QStringLiteral("vehicleYear is invalid!"));
    if (vehicleMake.isEmpty())
        return invalidEntry(QStringLiteral("vehicleMake should not be empty!"));
    if (vehicleModel.isEmpty())
        return invalidEntry(QStringLiteral("vehicleModel shoudld not be empty!"));
    // Reached only when no rule failed; the checks stop at the first problem, so a caller learns
    // of one at a time.
    return ErrorCodeString();
}

bool CompanyVehicleLibrary::operator==(const CompanyVehicleLibrary& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, vehicleFields);
}
