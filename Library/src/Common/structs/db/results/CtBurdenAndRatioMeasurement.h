#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// One point of a CT ratio or burden test: the currents measured while one
// target burden was applied, the burden measured, and the ratio correction
// factor, phase difference and accuracy class worked out for it. A row of its
// own under its CT test result.
class CtBurdenAndRatioMeasurement : public I_DbRecord
{
public:
    CtBurdenAndRatioMeasurement() = default;
    explicit CtBurdenAndRatioMeasurement(const QJsonValue& json);
    // A missing flag column reads false, unlike the default.
    explicit CtBurdenAndRatioMeasurement(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CtBurdenAndRatioMeasurement"); }

    // The measured ratio as the primary for the nameplate secondary: 400 A
    // over 4.98 A for a 5 A secondary gives 401.6. No guard against 0.
    double ratio(double namePlateSecNoml) const { return priCurrent / secCurrent * namePlateSecNoml; }
    double percentRatioError() const { return (rcf - 1) * 100; }

    bool operator==(const CtBurdenAndRatioMeasurement& other) const;
    bool operator!=(const CtBurdenAndRatioMeasurement& other) const { return !(*this == other); }

    qint64 ctTestResultKey = 0;
    // Made with the CT and burden console.
    bool isComparator = false;
    double priCurrent = 0;
    double secCurrent = 0;
    double targetBurden = 0;
    double measuredBurden = 0;
    bool yrlIsUsingMeasured = true;
    double rcf = 0;
    // Secondary minus primary.
    double deltaPhase = 0;
    double computedAccClass = 0;
};

Q_DECLARE_METATYPE(CtBurdenAndRatioMeasurement)
