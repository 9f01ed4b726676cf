#pragma once

#include "Common/structs/db/Ct.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/jsonable/JArray.h"

#include <QMetaType>

// One metering installation: its site, meter, and the CT and VT of phases A,
// B and C (slots 0, 1, 2), with its service and calibration period. The JSON
// form carries the embedded records whole; the row only refers to them (key,
// identifying text, modification number) and the database layer puts the
// stored records in place by key.
class MeterStation : public I_DbRecord
{
public:
    MeterStation() = default;
    explicit MeterStation(const QJsonValue& json);
    explicit MeterStation(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("MeterStation"); }

    // Another service, or a major change of the meter or of a CT or VT slot.
    bool hasMajorChangeWith(const MeterStation& other) const;
    // The largest maxTestBurden among the default ratios of the CTs whose
    // current channel the service uses; 0 for a name that is no service.
    double getCtsMaxTestBurden() const;

    bool operator==(const MeterStation& other) const;
    bool operator!=(const MeterStation& other) const { return !(*this == other); }

    QString meterStationId;
    Site site;
    Meter meter;
    JArray<Ct, 3> ct;
    JArray<Vt, 3> vt;
    QString customerName;
    QString defaultSequence;
    QString stationService = QStringLiteral("4-Wire, Wye");
    // Months.
    qint32 stationCalPeriod = 12;
    QString stationNotes;
    qint32 modificationNum = 0;
    QString revReason;
    qint64 previousKey = 0;
};

Q_DECLARE_METATYPE(MeterStation)
