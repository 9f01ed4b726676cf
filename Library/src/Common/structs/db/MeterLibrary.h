#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// One meter type: the nameplate every meter of the type shares, its identity,
// capabilities, functionality code and default sequence. Library entry: the
// current one is the newest row that is not dirty with its meterModel.
// Meter(const MeterLibrary&) makes a meter of the type.
class MeterLibrary : public I_DbRecord
{
public:
    MeterLibrary() = default;
    explicit MeterLibrary(const QJsonValue& json);
    explicit MeterLibrary(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    // Unlike a meter: the test amperes are held to the class maximum, and the
    // functionality code is not checked.
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("MeterLibrary"); }

    bool operator==(const MeterLibrary& other) const;
    bool operator!=(const MeterLibrary& other) const { return !(*this == other); }

    qint32 meterForm = 9;
    QString meterBase = QStringLiteral("S");
    double meterVoltage = 120.0;
    double meterKh = 1.8;
    double meterKt = 1.8;
    qint32 meterClass = 20;
    double meterTA = 2.5;
    double meterAccuracyClass = 1.0;
    double multiplier = 1.0;
    QString meterManufacturer;
    QString meterModel;
    QString meterCatalogNum;
    QString meterUtilitySerial;
    QString meterComSerial;
    bool hasDemand = false;
    bool hasKYZ = false;
    bool isBidirectional = false;
    bool vectorialArithmatic = false;
    QString meterFunctionalityCode;
    QString defaultSequence;
};

Q_DECLARE_METATYPE(MeterLibrary)
