#include "EvseChargerLibrary.h"

#include "Common/structs/db/EvseRules.h"
#include "Common/structs/db/RecordFields.h"

#include <QSet>

namespace {
constexpr auto chargerLibraryFields = std::make_tuple(
    recordField("chargerModel", &EvseChargerLibrary::chargerModel),
    recordField("chargerManufacturer", &EvseChargerLibrary::chargerManufacturer),
    recordField("chargerGfciRating", &EvseChargerLibrary::chargerGfciRating),
    recordField("chargerDescription", &EvseChargerLibrary::chargerDescription),
    recordField("defaultSequence", &EvseChargerLibrary::defaultSequence));
constexpr auto evseChargerLibraryPortsField = std::make_tuple(recordField("ports", &EvseChargerLibrary::ports));
constexpr auto jsonFields = std::tuple_cat(chargerLibraryFields, evseChargerLibraryPortsField);
}

EvseChargerLibrary::EvseChargerLibrary(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, jsonFields);
}

EvseChargerLibrary::EvseChargerLibrary(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, chargerLibraryFields);
}

QJsonObject EvseChargerLibrary::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, jsonFields);
    return object;
}

KeyValues EvseChargerLibrary::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, chargerLibraryFields);
    return row;
}

ErrorCodeString EvseChargerLibrary::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (ports.isEmpty())
        return invalidEntry(QStringLiteral("There should be at least 1 port!"));
    QStringList names;
    QSet<qint32> indices;
    qint32 largestIndex = -1;
    for (const EvseChargerLibraryPort& port : ports) {
        if (ErrorCodeString result = port.isValid(checkRecordKey); result.errorCode != ERR_NONE)
            return result;
        if (EvseRules::isDuplicateName(port.portName, names))
            return invalidEntry(QStringLiteral("portNames should be unique!"));
        indices.insert(port.portIndex);
        largestIndex = qMax(largestIndex, port.portIndex);
    }
    // Each of 0..n-1 exactly once: n distinct indices, none above n-1 (none is negative by now).
    if (indices.size() < ports.size() || largestIndex != ports.size() - 1)
        return invalidEntry(QStringLiteral("portIndices are in proper order and/or has duplicate values!"));
    if (const QString reason = EvseRules::gfciProblem(chargerGfciRating); !reason.isEmpty())
        return invalidEntry(reason);
    return ErrorCodeString();
}

bool EvseChargerLibrary::operator==(const EvseChargerLibrary& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, jsonFields);
}
