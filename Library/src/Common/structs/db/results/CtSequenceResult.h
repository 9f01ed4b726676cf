#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/results/CtTestResult.h"

#include <QMetaType>
#include <QVector>

// One run of a sequence on one CT: the CT revision and the ratio tested, the
// sequence, test device, user, times, notes, place, test system and reference
// transformer, and the run's CT test results, which travel inline in JSON and
// are rows of their own in the database. A station result holds one per phase.
class CtSequenceResult : public I_DbRecord
{
public:
    CtSequenceResult() = default;
    // Results come sorted by test index, then iteration.
    explicit CtSequenceResult(const QJsonValue& json);
    // Results only from a "results" entry holding a JSON array text, in its
    // order; table rows have none, and the database layer attaches them.
    explicit CtSequenceResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CtSequenceResult"); }

    // Replaces the result of the same test and iteration in place, or appends it.
    void appendTestResult(const CtTestResult& result);
    bool containsTestResult(qint32 testIndex, qint32 testIteration) const;
    // A default result when there is none.
    CtTestResult getResult(qint32 testIndex, qint32 testIteration) const;
    // The latest result of that type that ended without error; a default one
    // when there is none.
    CtTestResult getLastTestResult(TestSetup::TestType testType) const;

    // All but ctRef, which is in no form.
    bool operator==(const CtSequenceResult& other) const;
    bool operator!=(const CtSequenceResult& other) const { return !(*this == other); }

    QString sequenceResultId;
    qint64 ctKey = 0;
    QString ctSerial;
    qint32 ctModificationNum = 0;
    // The nominal ratio tested.
    double ctPriNoml = 200;
    double ctSecNoml = 5;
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
    QString yrlRefXfrmModel;
    QString yrlRefXfrmSerial;
    QVector<CtTestResult> results;
    // The tested CT while the run is open; held in memory only.
    Ct ctRef;
};

// A JSON array text; any other text gives no results.
void fromQString(const QString& text, QVector<CtTestResult>& results);

Q_DECLARE_METATYPE(CtSequenceResult)
