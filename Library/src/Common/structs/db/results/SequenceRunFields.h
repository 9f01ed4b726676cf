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
constexpr auto device()
{
    return std::make_tuple(recordField("deviceSerial", &R::deviceSerial), recordField("deviceModel", &R::deviceModel),
                           recordField("deviceSoftwareRev", &R::deviceSoftwareRev),
                           recordField("deviceCalDate", &R::deviceCalDate));
}

template<typename R>
constexpr auto run()
{
    return std::make_tuple(recordField("sequenceName", &R::sequenceName), recordField("userName", &R::userName),
                           recordField("startTime", &R::startTime), recordField("endTime", &R::endTime));
}

template<typename R>
constexpr auto notes()
{
    return std::make_tuple(recordField("sequenceReason", &R::sequenceReason),
                           recordField("testReason", &R::testReason),
                           recordField("preTestNotes", &R::preTestNotes),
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
}
