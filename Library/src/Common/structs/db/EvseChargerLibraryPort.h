#pragma once

#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/staticStructs/PortType.h"

#include <QVector>

// One connector port of a charger model, tied to its library entry by
// evseChargerLibraryKey. Its messages are those of a charger's port.
class EvseChargerLibraryPort : public I_DbMiniRecord
{
public:
    EvseChargerLibraryPort() = default;
    EvseChargerLibraryPort(qint32 portIndex, const QString& portName, PortType::PORT_TYPE portType);
    explicit EvseChargerLibraryPort(const QJsonValue& json);
    explicit EvseChargerLibraryPort(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    // The key is required whatever the flag.
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("EvseChargerLibraryPort"); }

    bool operator==(const EvseChargerLibraryPort& other) const;
    bool operator!=(const EvseChargerLibraryPort& other) const { return !(*this == other); }

    qint64 evseChargerLibraryKey = 0;
    qint32 portIndex = 0;
    QString portName;
    PortType::PORT_TYPE portType = PortType::UNKNOWN;
};

// At most ChildRows::maxRows ports are taken from a received array.
void fromQJsonVal(const QJsonValue& json, QVector<EvseChargerLibraryPort>& ports);
