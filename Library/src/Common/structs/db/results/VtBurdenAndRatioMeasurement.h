#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// One point of a VT ratio-and-burden test: the voltages measured while one
// target burden was applied, the burden measured, and the ratio correction
// factor, phase difference and accuracy class worked out for it. A row of its
// own under its VT test result; the twin of the CT measurement.
class VtBurdenAndRatioMeasurement : public I_DbRecord
{
public:
    VtBurdenAndRatioMeasurement() = default;
    explicit VtBurdenAndRatioMeasurement(const QJsonValue& json);
    explicit VtBurdenAndRatioMeasurement(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("VtBurdenAndRatioMeasurement"); }

    // The measured ratio as the primary for the nameplate secondary: 14400 V
    // over 119.5 V for a 120 V secondary gives 14460.3. No guard against 0.
    double ratio(double namePlateSecNoml) const { return priVoltage / secVoltage * namePlateSecNoml; }
    double percentRatioError() const { return (rcf - 1) * 100; }

    bool operator==(const VtBurdenAndRatioMeasurement& other) const;
    bool operator!=(const VtBurdenAndRatioMeasurement& other) const { return !(*this == other); }

    qint64 vtTestResultKey = 0;
    // Made with the CT and burden console.
    bool isComparator = false;
    double priVoltage = 0;
    double secVoltage = 0;
    double targetBurden = 0;
    double measuredBurden = 0;
    bool yrlIsUsingMeasured = false;
    double rcf = 0;
    // Secondary minus primary.
    double deltaPhase = 0;
    double computedAccClass = 0;
};

Q_DECLARE_METATYPE(VtBurdenAndRatioMeasurement)
