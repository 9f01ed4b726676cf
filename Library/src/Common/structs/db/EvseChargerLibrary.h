#pragma once

#include "Common/structs/db/EvseChargerLibraryPort.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>
#include <QVector>

// The catalogue entry of one charger model, the template of chargers of that
// model. Library entry: the current one is the newest row that is not dirty
// with its chargerModel. Its row holds no ports: they are rows of
// EvseChargerLibraryPort.
class EvseChargerLibrary : public I_DbRecord
{
public:
    EvseChargerLibrary() = default;
    explicit EvseChargerLibrary(const QJsonValue& json);
    explicit EvseChargerLibrary(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    // Unlike a charger: ports before the rating, and port indices 0..n-1 in any order.
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("EvseChargerLibrary"); }

    bool operator==(const EvseChargerLibrary& other) const;
    bool operator!=(const EvseChargerLibrary& other) const { return !(*this == other); }

    QString chargerModel;
    QString chargerManufacturer;
    // Amperes.
    double chargerGfciRating = 0.02;
    QString chargerDescription;
    QVector<EvseChargerLibraryPort> ports;
    QString defaultSequence;
};

Q_DECLARE_METATYPE(EvseChargerLibrary)
