#pragma once

#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/staticStructs/PortType.h"

#include <QVector>

// One connector port of a charger, tied to it by evseChargerKey; portIndex is
// its position in the charger, from 0.
class EvsePort : public I_DbMiniRecord
{
public:
    EvsePort() = default;
    EvsePort(qint32 portIndex, const QString& portName, PortType::PORT_TYPE portType);
    explicit EvsePort(const QJsonValue& json);
    explicit EvsePort(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    // The key is required only with the key check.
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("EvsePort"); }

    bool operator==(const EvsePort& other) const;
    bool operator!=(const EvsePort& other) const { return !(*this == other); }

    qint64 evseChargerKey = 0;
    qint32 portIndex = 0;
    QString portName;
    PortType::PORT_TYPE portType = PortType::UNKNOWN;
};

// At most ChildRows::maxRows ports are taken from a received array.
void fromQJsonVal(const QJsonValue& json, QVector<EvsePort>& ports);
