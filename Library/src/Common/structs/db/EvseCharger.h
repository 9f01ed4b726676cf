#pragma once

#include "Common/structs/db/EvsePort.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/Site.h"

#include <QMetaType>
#include <QVector>

// One electric-vehicle charger under test with its ports and, optionally, its
// site (a site without a key counts as none). Revisable: each save is a new
// row, and the current charger is the newest row that is not dirty with its
// chargerSerial. Its row holds no ports: they are rows of EvsePort.
class EvseCharger : public I_DbRecord
{
public:
    EvseCharger() = default;
    explicit EvseCharger(const QJsonValue& json);
    explicit EvseCharger(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("EvseCharger"); }

    // Another serial or other ports; the charger editor then asks for a reason.
    bool hasMajorChangeWith(const EvseCharger& other) const;
    // The first port with that name or index, or a default port (type UNKNOWN).
    EvsePort getPort(const QString& portName) const;
    EvsePort getPort(qint32 portIndex) const;

    // Sites count only when one of them has a key.
    bool operator==(const EvseCharger& other) const;
    bool operator!=(const EvseCharger& other) const { return !(*this == other); }

    QString chargerSerial;
    QString chargerModel;
    QString chargerManufacturer;
    // Amperes.
    double chargerGfciRating = 0.02;
    QString chargerDescription;
    QVector<EvsePort> ports;
    Site site;
    QString customerName;
    QString defaultSequence;
    qint32 modificationNum = 0;
    QString revReason;
    qint64 previousKey = 0;
};

Q_DECLARE_METATYPE(EvseCharger)
