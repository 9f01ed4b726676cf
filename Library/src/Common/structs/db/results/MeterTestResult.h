#pragma once

#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/db/results/I_TestResult.h"
#include "Common/structs/db/results/MetrologyResult.h"

#include <QMetaType>

// The result of one meter test of a sequence: what the test was set to do,
// the generator target it ran with, its metrology snapshot, the meter's
// reading and percent error, and how far a running test has come. The forms
// and equality carry only the members of the result's own test type. The
// target and the snapshot are rows of their own, referred to by key.
class MeterTestResult : public I_TestResult
{
public:
    MeterTestResult() = default;
    explicit MeterTestResult(const QJsonValue& json);
    // The target and the snapshot get their keys only; the database layer
    // reads their rows.
    explicit MeterTestResult(const KeyValues& row);
    explicit MeterTestResult(const TestSetup& setup);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    // Also requires a service that exists (or one of the old names).
    ErrorCodeString isValid(bool checkRecordKey, const QString& service) const;
    QString getTableName() const override { return QStringLiteral("MeterTestResult"); }

    // The kinds that accumulate a metrology snapshot and weigh in the
    // sequence's overall error.
    bool hasMetrologyResults() const;

    bool operator==(const MeterTestResult& other) const;
    bool operator!=(const MeterTestResult& other) const { return !(*this == other); }

    qint64 meterSequenceResultKey = 0;
    QString tag;
    double weight = 1.0;
    double tolerance = 0.5;
    // A load-point name of TestSetup::allValidWfgSetupNames().
    QString wfgTargetName;
    WfgTarget wfgTarget;
    TestSetup::MeasureType measureType = TestSetup::Wh;
    qint32 targetPulses = 1;
    double targetSeconds = 5;
    double targetEnergyDeliver = 10;
    double targetIntervalSeconds = 900;
    double targetSubIntervalSeconds = 180;
    bool syncToClock = false;
    MetrologyResult metrologyResult;
    qint32 pulses = -1;
    double seconds = 0;
    double energyDelivered = 0;
    double subIntervalSeconds = 0;
    double intervalMeasured = 0;
    double meterMeasured = 0;
    // Meter display readings.
    double kWhrForward = 0;
    double kWhrReverse = 0;
    double kW = 0;
    double kVarForward = 0;
    double kVarReverse = 0;
    double cKVar = 0;
    double percentError = 0;
    // Progress of a running test, for the live display: JSON only.
    double stabalizingTimeRemaining = 0;
    double slewTimeRemaining = 0;
    bool slewWaitingForFirstPulse = false;
    bool waitingFor15MinInterval = false;

private:
    ErrorCodeString typeRules() const;
};

Q_DECLARE_METATYPE(MeterTestResult)
