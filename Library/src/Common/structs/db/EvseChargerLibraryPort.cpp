#include "EvseChargerLibraryPort.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/EvseRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto portFields = std::make_tuple(
    recordField("evseChargerLibraryKey", &EvseChargerLibraryPort::evseChargerLibraryKey),
    recordField("portIndex", &EvseChargerLibraryPort::portIndex),
    recordField("portName", &EvseChargerLibraryPort::portName),
    recordField("portType", &EvseChargerLibraryPort::portType));
}

EvseChargerLibraryPort::EvseChargerLibraryPort(qint32 portIndex, const QString& portName, PortType::PORT_TYPE portType)
    : portIndex(portIndex), portName(portName), portType(portType)
{
}

EvseChargerLibraryPort::EvseChargerLibraryPort(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, portFields);
}

EvseChargerLibraryPort::EvseChargerLibraryPort(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, portFields);
}

QJsonObject EvseChargerLibraryPort::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, portFields);
    return object;
}

KeyValues EvseChargerLibraryPort::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, portFields);
    return row;
}

ErrorCodeString EvseChargerLibraryPort::isValid(bool) const
{
    return EvseRules::checkPort(true, evseChargerLibraryKey, portIndex, portName, portType);
}

bool EvseChargerLibraryPort::operator==(const EvseChargerLibraryPort& other) const
{
    return RecordFields::equal(*this, other, portFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<EvseChargerLibraryPort>& ports)
{
    ChildRows::readJson(json, ports);
}
