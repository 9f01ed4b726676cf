#pragma once

#include "Common/structs/Phases.h"
#include "Common/structs/Version.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/results/CtSequenceResult.h"
#include "Common/structs/db/results/GenTestResult.h"
#include "Common/structs/db/results/MeterSequenceResult.h"
#include "Common/structs/db/results/SiteScanTestResult.h"
#include "Common/structs/db/results/VtSequenceResult.h"
#include "Common/structs/jsonable/JArray.h"

#include <QMetaType>
#include <QVector>

// One run of a sequence on a meter station: the meter's sequence result, one
// CT and one VT sequence result per phase and the site-scan results, with the
// station revision, test device, user, times, notes and position. JSON holds
// the whole tree; the row holds the keys and identifiers of the meter, CT and
// VT sequence results, whose rows and the site-scan rows are stored apart.
class MeterStationSequenceResult : public I_DbRecord
{
public:
    using CtSequenceResults = JArray<CtSequenceResult, 3>;
    using VtSequenceResults = JArray<VtSequenceResult, 3>;

    MeterStationSequenceResult() = default;
    // Site-scan results come sorted by test index, then iteration.
    explicit MeterStationSequenceResult(const QJsonValue& json);
    // The children get their keys and identifiers only; the database layer
    // loads their rows and the site-scan rows.
    explicit MeterStationSequenceResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("MeterStationSequenceResult"); }

    // Files a finished result into its place: the meter sequence, the CT or
    // VT slot of its phase (modulo 3) or the site-scan list, replacing the
    // result of the same test and iteration. EVSE results have no place.
    void appendTestResult(const GenTestResult& result);
    // Searches the meter results, the CT and VT slot of the phase, then the
    // site-scan results.
    bool containsTestResult(qint32 testIndex, qint32 testIteration, quint8 phase) const;
    // PHASE_A to PHASE_C; any other value throws std::out_of_range.
    CtSequenceResult getCtSequenceResultByPhase(PHASES phase) const { return ctSequenceResult.at(phase); }

    bool operator==(const MeterStationSequenceResult& other) const;
    bool operator!=(const MeterStationSequenceResult& other) const { return !(*this == other); }

    QString sequenceResultId;
    qint64 meterStationKey = 0;
    QString meterStationId;
    qint32 meterStationModificationNum = 0;
    MeterSequenceResult meterSequenceResult;
    // Phases A, B, C.
    CtSequenceResults ctSequenceResult;
    VtSequenceResults vtSequenceResult;
    QString deviceSerial;
    QString deviceModel;
    Version deviceSoftwareRev;
    QDateTime deviceCalDate;
    // A three-phase Service name or "Universal".
    QString service;
    QString sequenceName;
    QString userName;
    QDateTime startTime;
    QDateTime endTime;
    QString sequenceReason;
    QString testReason;
    QString preTestNotes;
    QString postTestNotes;
    double gpsLatitude = 0;
    double gpsLongitude = 0;
    QVector<SiteScanTestResult> ssResults;

private:
    ErrorCodeString childRules(bool checkRecordKey) const;
    bool hasNoResults() const;
};

Q_DECLARE_METATYPE(MeterStationSequenceResult)
