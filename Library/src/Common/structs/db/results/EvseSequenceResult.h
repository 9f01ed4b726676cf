#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/results/EvseTestResult.h"

#include <QMetaType>
#include <QVector>

// One run of a sequence on one port of one charger: the charger revision and
// port, the sequence, instrument, user, times, notes, place and position, and
// the run's test results, which travel inline in JSON and are rows of their
// own in the database.
class EvseSequenceResult : public I_DbRecord
{
public:
    EvseSequenceResult() = default;
    // Results come sorted by test index, then iteration.
    explicit EvseSequenceResult(const QJsonValue& json);
    // No results: the database layer attaches their rows.
    explicit EvseSequenceResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("EvseSequenceResult"); }

    bool containsTestResult(qint32 testIndex, qint32 testIteration) const;
    // A default result (TestTypeUnknown) when there is none.
    EvseTestResult getResult(qint32 testIndex, qint32 testIteration) const;
    // Replaces the result of the same test and iteration in place, or appends it.
    void appendTestResult(const EvseTestResult& result);
    qint32 getTestResultVectorIndex(qint32 testIndex, qint32 testIteration) const;

    bool operator==(const EvseSequenceResult& other) const;
    bool operator!=(const EvseSequenceResult& other) const { return !(*this == other); }

    QString sequenceResultId;
    qint64 evseChargerKey = 0;
    QString evseChargerSerial;
    qint32 evseChargerModificationNum = 0;
    QString evsePortName;
    QString sequenceName;
    QString deviceSerial;
    QString deviceModel;
    Version deviceSoftwareRev;
    QDateTime deviceCalDate;
    QString userName;
    QDateTime startTime;
    QDateTime endTime;
    QString sequenceReason;
    QString testReason;
    QString preTestNotes;
    QString postTestNotes;
    QString testLocation;
    double gpsLatitude = 0;
    double gpsLongitude = 0;
    QVector<EvseTestResult> results;

private:
    ErrorCodeString resultRules(bool checkRecordKey) const;
    ErrorCodeString runRules() const;
};

Q_DECLARE_METATYPE(EvseSequenceResult)
