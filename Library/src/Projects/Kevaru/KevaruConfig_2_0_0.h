#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The field tester's configuration a service technician may change: the
// limits of the synthesised test signals, the default line frequency, the
// feedback correction factors and the boards' serial and part numbers. Kept
// in "config.json"; the revision read from a file is kept as it was.
class KevaruConfig_2_0_0 : public I_Jsonable
{
public:
    KevaruConfig_2_0_0() = default;
    explicit KevaruConfig_2_0_0(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The first failing limit check, code 4.
    ErrorCodeString isValid() const;

    // The stamp (insertedBy, insertedDateTime) is not part of the identity.
    bool operator==(const KevaruConfig_2_0_0& other) const;
    bool operator!=(const KevaruConfig_2_0_0& other) const { return !(*this == other); }

    Version rev{2, 0, 0, 'r'};
    double maxSynCurrent = 5.0;   // A
    double minSynCurrent = 0.01;  // A
    double maxSynFrequency = 65.0; // Hz
    double minSynFrequency = 45.0; // Hz
    double defaultFrequency = 60.0; // Hz
    double feedbackAmplitudeCorrection = 0.1;
    double feedbackPhaseCorrection = 0.05;
    SerialNumber mainBoardSN;
    SerialNumber ctBoardSN;
    SerialNumber gpsBoardSN;
    SerialNumber pbBoardSN;
    SerialNumber i2cBoardSN;
    PartNumber mainBoardPN;
    PartNumber ctBoardPN;
    PartNumber gpsBoardPN;
    PartNumber pbBoardPN;
    PartNumber i2cBoardPN;
    QString hwRev;
    QString SOM;
    QString insertedBy;
    QDateTime insertedDateTime;
};

using KevaruConfig = KevaruConfig_2_0_0;

Q_DECLARE_METATYPE(KevaruConfig_2_0_0)
