#include "EvsePort.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/EvseRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto evsePortFields = std::make_tuple(recordField("evseChargerKey", &EvsePort::evseChargerKey),
                                            recordField("portIndex", &EvsePort::portIndex),
                                            recordField("portName", &EvsePort::portName),
                                            recordField("portType", &EvsePort::portType));
}

EvsePort::EvsePort(qint32 portIndex, const QString& portName, PortType::PORT_TYPE portType)
    : portIndex(portIndex), portName(portName), portType(portType)
{
}

EvsePort::EvsePort(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, evsePortFields);
}

EvsePort::EvsePort(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, evsePortFields);
}

QJsonObject EvsePort::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, evsePortFields);
    return object;
}

KeyValues EvsePort::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, evsePortFields);
    return row;
}

ErrorCodeString EvsePort::isValid(bool checkRecordKey) const
{
    return EvseRules::checkPort(checkRecordKey, evseChargerKey, portIndex, portName, portType);
}

bool EvsePort::operator==(const EvsePort& other) const
{
    return RecordFields::equal(*this, other, evsePortFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<EvsePort>& ports)
{
    ChildRows::readJson(json, ports);
}
