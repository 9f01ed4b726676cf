#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/results/MeterTestResult.h"

#include <QMetaType>
#include <QVector>

// One run of a sequence of meter tests on one meter: the meter, service,
// socket, test device, user, times and notes of the run and its per-test
// results, from which it derives the run's overall error and verdict. The
// results travel inline in JSON and are rows of their own in the database.
class MeterSequenceResult : public I_DbRecord
{
public:
    MeterSequenceResult() = default;
    // Results come sorted by test index, then iteration; averageError and
    // passed are taken as stored.
    explicit MeterSequenceResult(const QJsonValue& json);
    // No results: the database layer attaches their rows.
    explicit MeterSequenceResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("MeterSequenceResult"); }

    // Replaces the result of the same test and iteration in place, or appends
    // it, then updates the overall error and verdict.
    void appendTestResult(const MeterTestResult& result);
    // Each test contributes the mean error of its error-free iterations,
    // weighted by its weight. A run in which no test gave a countable result
    // does not pass; an empty run keeps its values.
    void updateErrorRegPassed();

    bool containsTestResult(qint32 testIndex, qint32 testIteration) const;
    MeterTestResult getResult(qint32 testIndex, qint32 testIteration) const;
    qint32 getTestResultVectorIndex(qint32 testIndex, qint32 testIteration) const;
    bool hasMeterReadingsTest() const;

    // The error first (as found) and last (as left) measured without error by
    // an accuracy or time-run test at that load point, as text with six
    // significant digits; empty when there is none.
    QString getAsFoundValue(const QString& wfgTargetName) const;
    QString getAsLeftValue(const QString& wfgTargetName) const;
    QString getAF_FL() const { return getAsFoundValue(QStringLiteral("FL")); }
    QString getAF_LL() const { return getAsFoundValue(QStringLiteral("LL")); }
    QString getAF_PF() const { return getAsFoundValue(QStringLiteral("PF")); }
    QString getAL_FL() const { return getAsLeftValue(QStringLiteral("FL")); }
    QString getAL_LL() const { return getAsLeftValue(QStringLiteral("LL")); }
    QString getAL_PF() const { return getAsLeftValue(QStringLiteral("PF")); }

    bool operator==(const MeterSequenceResult& other) const;
    bool operator!=(const MeterSequenceResult& other) const { return !(*this == other); }

    QString sequenceResultId;
    qint64 meterKey = 0;
    QString meterSerial;
    qint32 meterModificationNum = 0;
    // A Service name.
    QString service;
    QString sequenceName;
    QString socketSerial;
    QString deviceSerial;
    QString deviceModel;
    Version deviceSoftwareRev;
    QDateTime deviceCalDate;
    QString userName;
    QDateTime startTime;
    QDateTime endTime;
    // Pass limit, in percent, of the absolute overall error.
    double tolerance = 0.5;
    double averageError = 0;
    bool passed = false;
    QString sequenceReason;
    QString testReason;
    QString preTestNotes;
    QString postTestNotes;
    QString testLocation;
    QVector<MeterTestResult> results;

private:
    ErrorCodeString serviceRules() const;
    ErrorCodeString resultRules(bool checkRecordKey) const;
};

Q_DECLARE_METATYPE(MeterSequenceResult)
