#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/RecordFields.h"

#include <QString>
#include <QVector>

// The members that every sequence result names alike: the test device, who
// ran the sequence and when, and the free texts. Listed once for any record
// that declares them.
namespace SequenceRunFields {
template<typename R>
constexpr auto fields()
{
    return std::make_tuple(recordField("sequenceName", &R::sequenceName), recordField("deviceSerial", &R::deviceSerial),
                           recordField("deviceModel", &R::deviceModel),
                           recordField("deviceSoftwareRev", &R::deviceSoftwareRev),
                           recordField("deviceCalDate", &R::deviceCalDate), recordField("userName", &R::userName),
                           recordField("startTime", &R::startTime), recordField("endTime", &R::endTime),
                           recordField("sequenceReason", &R::sequenceReason),
                           recordField("testReason", &R::testReason), recordField("preTestNotes", &R::preTestNotes),
                           recordField("postTestNotes", &R::postTestNotes));
}

// The closing checks of the meter, CT, VT and station results: the reason of
// the first that fails, empty when all pass. Equal times pass.
template<typename R>
QString deviceAndRunReason(const R& record, const QString& endTimeReason)
{
    if (record.deviceSerial.isEmpty())
        return QStringLiteral("deviceSerialNumber should not be empty!");
    if (record.deviceModel.isEmpty())
        return QStringLiteral("deviceModel should not be empty!");
    if (record.userName.isEmpty())
        return QStringLiteral("username should not be empty!");
    if (record.endTime < record.startTime)
        return endTimeReason;
    return QString();
}

// Each result's own check (`ownCheck`, returning its error unchanged), then,
// with the key check, that the result points back at the sequence by
// `parentKey`; the first failure ends the walk.
template<typename Seq, typename Res, typename OwnCheck>
ErrorCodeString checkResults(const Seq& sequence, const QVector<Res>& results, qint64 Res::*parentKey,
                             bool checkRecordKey, const QString& keyReason, OwnCheck ownCheck)
{
    for (const Res& result : results) {
        if (ErrorCodeString own = ownCheck(result); own.errorCode != ERR_NONE)
            return own;
        if (checkRecordKey && result.*parentKey != sequence.recordKey)
            return sequence.invalidEntry(keyReason);
    }
    return ErrorCodeString();
}

// The checks of a CT or VT run after its base check: the transformer it names
// ("ct" or "vt" members), each result's own check and its link, then the
// closing checks.
template<typename Seq, typename Res>
ErrorCodeString transformerRunCheck(const Seq& sequence, bool checkRecordKey, const QString& prefix, qint64 key,
                                    const QString& serial, qint32 modificationNum, qint64 Res::*parentKey)
{
    QString reason;
    if (sequence.sequenceName.isEmpty())
        reason = QStringLiteral("sequenceName should not be empty!");
    else if (sequence.sequenceResultId.isEmpty())
        reason = QStringLiteral("sequenceResultId should not be empty!");
    else if (key == 0)
        reason = prefix + QStringLiteral("Key should not be empty!");
    else if (serial.isEmpty())
        reason = prefix + QStringLiteral("Serial should not be empty!");
    else if (modificationNum < 0)
        reason = prefix + QStringLiteral("ModificationNum should not be negative!");
    if (!reason.isEmpty())
        return sequence.invalidEntry(reason);
    if (ErrorCodeString ofResults = checkResults(sequence, sequence.results, parentKey, checkRecordKey,
                                                 QStringLiteral("resultSequenceKey should match that of sequence!"),
                                                 [&](const Res& result) { return result.isValid(checkRecordKey); });
        ofResults.errorCode != ERR_NONE)
        return ofResults;
    reason = deviceAndRunReason(sequence, QStringLiteral("endTime should be later than startTime!"));
    return reason.isEmpty() ? ErrorCodeString() : sequence.invalidEntry(reason);
}
}
