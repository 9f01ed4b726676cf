#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/results/VtTestResult.h"

#include <QMetaType>
#include <QVector>

// One run of a sequence on one VT: the twin of the CT sequence result. Unlike
// it, equality also compares the tested VT held in memory, and a row never
// brings results.
class VtSequenceResult : public I_DbRecord
{
public:
    VtSequenceResult() = default;
    // Results come sorted by test index, then iteration.
    explicit VtSequenceResult(const QJsonValue& json);
    // No results: the database layer attaches their rows.
    explicit VtSequenceResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("VtSequenceResult"); }

    // Replaces the result of the same test and iteration in place, or appends it.
    void appendTestResult(const VtTestResult& result);
    bool containsTestResult(qint32 testIndex, qint32 testIteration) const;
    // A default result when there is none.
    VtTestResult getResult(qint32 testIndex, qint32 testIteration) const;
    // The latest result of that type that ended without error; a default one
    // when there is none.
    VtTestResult getLastTestResult(TestSetup::TestType testType) const;

    bool operator==(const VtSequenceResult& other) const;
    bool operator!=(const VtSequenceResult& other) const { return !(*this == other); }

    QString sequenceResultId;
    qint64 vtKey = 0;
    QString vtSerial;
    qint32 vtModificationNum = 0;
    // The nominal ratio tested.
    double vtPriNoml = 200;
    double vtSecNoml = 5;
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
    QString yrlTestSystemModel;
    QString yrlTestSystemSerial;
    QString yrlRefXfrmSerial;
    QString yrlRefXfrmModel;
    QVector<VtTestResult> results;
    // The tested VT while the run is open; held in memory only.
    Vt vtRef;
};

Q_DECLARE_METATYPE(VtSequenceResult)
