#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QByteArray>
#include <QMetaType>

class MeterLibrary;

// One electricity meter: nameplate, identity, capabilities, picture and the
// revision fields. Revisable: each save is a new row, and the current meter
// is the newest row that is not dirty with its meterSerial.
class Meter : public I_DbRecord
{
public:
    // Largest picture a meter keeps: a received picture beyond it is cut just
    // past the limit, so that saving it fails instead of dropping it unseen.
    static constexpr int maxImageBytes = 4 * 1024 * 1024;

    Meter() = default;
    // The default meter of a form from the form table; an unknown form gives
    // form 0 with Kh, Kt, class and test amperes 0.
    explicit Meter(uint8_t form);
    // The type's nameplate, identity, flags and functionality code; no key,
    // serial numbers, default sequence or revision fields.
    explicit Meter(const MeterLibrary& entry);
    explicit Meter(const QJsonValue& json);
    explicit Meter(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("Meter"); }

    // Another serial or form: the station editor then asks for a reason.
    bool hasMajorChangeWith(const Meter& other) const;

    // wire, RR and phase take no part.
    bool operator==(const Meter& other) const;
    bool operator!=(const Meter& other) const { return !(*this == other); }

    QString meterSerial;
    qint32 meterForm = 9;
    QString meterBase = QStringLiteral("S");
    double meterVoltage = 120.0;
    double meterKh = 1.8;
    double meterKt = 1.8;
    qint32 meterClass = 20;
    double meterTA = 2.5;
    double meterAccuracyClass = 1.0;
    double multiplier = 1.0;
    // Held in memory only: neither in JSON nor in the row.
    qint32 wire = 3;
    float RR = 0.0f;
    qint32 phase = 3;
    QString meterModel;
    QString meterManufacturer;
    QString meterCatalogNum;
    QString meterUtilitySerial;
    QString meterComSerial;
    bool hasDemand = false;
    bool hasKYZ = false;
    bool isBidirectional = false;
    bool vectorialArithmatic = false;
    // The bytes of a PNG, JPEG, GIF or BMP file, or empty.
    QByteArray meterImage;
    QString meterNotes;
    bool meterRetired = false;
    QString meterFunctionalityCode;
    QString defaultSequence;
    qint32 modificationNum = 0;
    QString revReason;
    qint64 previousKey = 0;
};

Q_DECLARE_METATYPE(Meter)
