#pragma once

#include "Common/structs/db/results/I_TestResult.h"
#include "Common/structs/db/results/VtBurdenAndRatioMeasurement.h"

#include <QMetaType>
#include <QVector>

// The outcome of one test of one VT: ratio and burden, or verification. The
// voltage counterpart of the CT test result, with fewer kinds: the probe and
// the accuracy-class multiplier always travel, and equality compares every
// member whatever the kind.
class VtTestResult : public I_TestResult
{
public:
    VtTestResult() = default;
    // Measurements come sorted by target burden.
    explicit VtTestResult(const QJsonValue& json);
    // Measurements are not read here: the database layer attaches their rows.
    explicit VtTestResult(const KeyValues& row);
    explicit VtTestResult(const TestSetup& setup);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("VtTestResult"); }

    bool operator==(const VtTestResult& other) const;
    bool operator!=(const VtTestResult& other) const { return !(*this == other); }

    qint64 vtSequenceResultKey = 0;
    QString probeSerial;
    QString probeModel;
    QString probeSoftwareRev;
    QDateTime probeCalDate;
    double accClassMultiplier = 1.0;
    // As the user entered the nameplate.
    qint32 nameplateRatioPrimary = 0;
    qint32 nameplateRatioSecondary = 120;
    // Files the result into its phase of a station result.
    quint8 phase = 0;
    QVector<VtBurdenAndRatioMeasurement> burdenAndRatioMeasurements;
};

Q_DECLARE_METATYPE(VtTestResult)
