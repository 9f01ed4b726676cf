#include "MeterLibrary.h"

#include "Common/structs/db/MeterRules.h"
#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/MeterClassInfo.h"

namespace {
constexpr auto libraryFields = std::make_tuple(
    recordField("meterForm", &MeterLibrary::meterForm), recordField("meterBase", &MeterLibrary::meterBase),
    recordField("meterVoltage", &MeterLibrary::meterVoltage), recordField("meterKh", &MeterLibrary::meterKh),
    recordField("meterKt", &MeterLibrary::meterKt), recordField("meterClass", &MeterLibrary::meterClass),
    recordField("meterTA", &MeterLibrary::meterTA),
    recordField("meterAccuracyClass", &MeterLibrary::meterAccuracyClass),
    recordField("multiplier", &MeterLibrary::multiplier),
    recordField("meterManufacturer", &MeterLibrary::meterManufacturer),
    recordField("meterModel", &MeterLibrary::meterModel),
    recordField("meterCatalogNum", &MeterLibrary::meterCatalogNum),
    recordField("meterUtilitySerial", &MeterLibrary::meterUtilitySerial),
    recordField("meterComSerial", &MeterLibrary::meterComSerial),
    recordField("hasDemand", &MeterLibrary::hasDemand), recordField("hasKYZ", &MeterLibrary::hasKYZ),
    recordField("isBidirectional", &MeterLibrary::isBidirectional),
    recordField("vectorialArithmatic", &MeterLibrary::vectorialArithmatic),
    recordField("meterFunctionalityCode", &MeterLibrary::meterFunctionalityCode),
    recordField("defaultSequence", &MeterLibrary::defaultSequence));
}

MeterLibrary::MeterLibrary(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, libraryFields);
}

MeterLibrary::MeterLibrary(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, libraryFields);
}

QJsonObject MeterLibrary::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, libraryFields);
    return object;
}

KeyValues MeterLibrary::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, libraryFields);
    return row;
}

ErrorCodeString MeterLibrary::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (const QString reason = MeterRules::nameplateProblem(*this, QStringLiteral("Unknown meter form!"));
        !reason.isEmpty())
        return invalidEntry(reason);
    // A class the table lacks (2) allows nothing.
    const double maxAmps = MeterClassInfo::getMeterClass(double(meterClass)).maxAmps();
    if (meterTA > maxAmps)
        return invalidEntry(QStringLiteral("The maximum allowable Test Amps for this meter class is ")
                            + toQString(maxAmps));
    if (!MeterRules::isSupportedAccuracyClass(meterAccuracyClass))
        return invalidEntry(QStringLiteral("Unsupported Meter accuracy class!"));
    if (const QString reason = MeterRules::multiplierProblem(multiplier); !reason.isEmpty())
        return invalidEntry(reason);
    return ErrorCodeString();
}

bool MeterLibrary::operator==(const MeterLibrary& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, libraryFields);
}
