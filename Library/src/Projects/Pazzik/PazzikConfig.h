#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The meter test board's unit configuration, kept in "config.json": who the
// unit and its boards are, what it can do, its sockets and its synthesizer's
// limits.
class PazzikConfig : public I_Jsonable
{
public:
    enum PZ_SYNTHESIZER_TYPES : quint32 {
        NoSynthesizer = 0,
        SinglePhaseUnit = 1,
        SeriesParallelUnit = 2,
        ThreePhaseUnit = 3,
    };

    PazzikConfig() = default;
    // Defaults, then each key present with its JSON type; integers truncated.
    explicit PazzikConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The first broken rule, code 4.
    ErrorCodeString isValid() const;
    bool isSpOrSinglePhaseSynth() const { return synthType == SinglePhaseUnit || synthType == SeriesParallelUnit; }

    // The stamp (insertedBy, insertedDateTime) is not part of the identity.
    bool operator==(const PazzikConfig& other) const;
    bool operator!=(const PazzikConfig& other) const { return !(*this == other); }

    Version rev{1, 0, 0, 'r'};
    QString sysProduct;
    QString sysSerialNumber;
    QString sysHardwareRev;
    QString moduleHardwareRev;
    SerialNumber mainBoardSN;
    PartNumber mainBoardPN;
    SerialNumber ludran3BoardSN;
    PartNumber ludran3BoardPN;
    SerialNumber iiBoardSN;
    PartNumber iiBoardPN;
    JArray<SerialNumber, 6> frontEndSNs;
    JArray<PartNumber, 6> frontEndPNs;
    QString mainBoardSomSerial;
    QString ludran3BoardSomSerial;
    bool accuracyCapable = false;
    bool plcCapable = false;
    bool disconnectCapable = false;
    QStringList socketSerials; // one per meter socket
    qint32 masterSocketIndex = 0;
    qint32 numSocketlessVRMs = 0;
    PZ_SYNTHESIZER_TYPES synthType = NoSynthesizer;
    double maxSynVoltage = 350.0;
    double minSynVoltage = 30.0;
    double maxSynCurrent = 50.0;
    double minSynCurrent = 0.01;
    double maxSynFrequency = 65.0;
    double minSynFrequency = 45.0;
    double defaultFrequency = 60.0;
    double maxLineToLineVoltage = 650.0;
    double maxPeakCurrent = 150.0;
    double nSampleLimitMultiplier = 1.0 / 3.0;
    double stdDevLimit = 1.1;
    double parallelVoltageLimit = 270.0;
    bool metrologyFlipCurrent = false;
    bool updatedFromOldPazzik = false;
    QString insertedBy;
    QDateTime insertedDateTime;
};

QJsonValue toQJsonValue(PazzikConfig::PZ_SYNTHESIZER_TYPES value);
void fromQJsonVal(const QJsonValue& json, PazzikConfig::PZ_SYNTHESIZER_TYPES& value);

Q_DECLARE_METATYPE(PazzikConfig)
