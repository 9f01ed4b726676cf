#pragma once

#include "Common/structs/db/results/CtBurdenAndRatioMeasurement.h"
#include "Common/structs/db/results/I_TestResult.h"

#include <QMetaType>
#include <QVector>

// The outcome of one test of one CT: admittance, ratio, burden, ratio and
// burden, demagnetisation or verification. The forms and equality carry the
// members of the result's own test type; ratio and burden tests own their
// measured points, which are rows of their own.
class CtTestResult : public I_TestResult
{
public:
    CtTestResult() = default;
    // Measurements come sorted by target burden.
    explicit CtTestResult(const QJsonValue& json);
    // Measurements are not read here: the database layer attaches their rows.
    explicit CtTestResult(const KeyValues& row);
    explicit CtTestResult(const TestSetup& setup);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CtTestResult"); }

    // CtRatio, CtBurden, CtRatioAndBurden.
    bool isBurdenAndOrRatioTestResult() const;
    // The first point with exactly that target burden, else the last point,
    // else a default point.
    CtBurdenAndRatioMeasurement getMeasurementWithTargetBurdenAt(double targetBurden) const;

    bool operator==(const CtTestResult& other) const;
    bool operator!=(const CtTestResult& other) const { return !(*this == other); }

    qint64 ctSequenceResultKey = 0;
    // The probe of a probe channel; the forms carry it only with a serial.
    QString probeSerial;
    QString probeModel;
    QString probeSoftwareRev;
    QDateTime probeCalDate;
    qint32 probeWindings = 1;
    double accClassMultiplier = 1.0;
    double millisiemens = 0;
    // As the user entered the nameplate.
    qint32 nameplateRatioPrimary = 0;
    qint32 nameplateRatioSecondary = 5;
    // 0, 1 or 2; files the result into its phase of a station result.
    quint8 phase = 0;
    // Readings taken while demagnetising, in order.
    QVector<double> measuredCurrent;
    QVector<CtBurdenAndRatioMeasurement> burdenAndRatioMeasurements;

private:
    ErrorCodeString keyRules() const;
    ErrorCodeString typeRules() const;
};

Q_DECLARE_METATYPE(CtTestResult)
