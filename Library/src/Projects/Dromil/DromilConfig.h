#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/staticStructs/PortType.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// The charger tester's hardware configuration: its boards' serial and part
// numbers, model and revisions, and the charger port types it can test.
// Kept in "config.json"; the revision read is kept as it was.
class DromilConfig : public I_Jsonable
{
public:
    // The vehicle inlets a port type needs; the unit carries at most three.
    enum EVSE_INLET_TYPE : qint32 {
        CCS1_INLET = 0,
        CCS2_INLET = 1,
        TESLA_INLET = 2,
        CHADEMO_INLET = 3,
        GBT_INLET = 4,
        CHAOJI_INLET = 5,
    };

    DromilConfig() = default;
    // Defaults, then each key present with its JSON type. Every entry of
    // "availableChargerTypes" gives one port type; one that is not a port
    // type's name (a number included) gives UNKNOWN, which validation refuses.
    explicit DromilConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The first broken rule, code 3.
    ErrorCodeString isValid() const;

    // The stamp (insertedBy, insertedDateTime) is not part of the identity.
    bool operator==(const DromilConfig& other) const;
    bool operator!=(const DromilConfig& other) const { return !(*this == other); }

    Version rev{1, 0, 0, 'r'};
    SerialNumber mainBoardSN;
    SerialNumber gfciBoardSN;
    SerialNumber gpsBoardSN;
    SerialNumber pbBoardSN;
    // Its revision picks the Tesla CAN transceiver pins and the GFCI board's
    // firmware images.
    PartNumber mainBoardPN;
    PartNumber gfciBoardPN;
    PartNumber gpsBoardPN;
    PartNumber pbBoardPN;
    QString model;
    Version gfciMicroSwRev;
    QString hwRev;
    QString SOM;
    QVector<PortType::PORT_TYPE> availableChargerTypes;
    QString insertedBy;
    QDateTime insertedDateTime;
};

Q_DECLARE_METATYPE(DromilConfig)
