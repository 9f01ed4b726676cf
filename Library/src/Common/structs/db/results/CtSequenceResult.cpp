#include "CtSequenceResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/SequenceRunFields.h"
#include "Common/structs/db/results/TestResultList.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
using R = CtSequenceResult;
constexpr auto ownFields = std::make_tuple(
    recordField("sequenceResultId", &R::sequenceResultId), recordField("ctKey", &R::ctKey),
    recordField("ctSerial", &R::ctSerial), recordField("ctModificationNum", &R::ctModificationNum),
    recordField("ctPriNoml", &R::ctPriNoml), recordField("ctSecNoml", &R::ctSecNoml),
    recordField("testLocation", &R::testLocation), recordField("yrlTestSystemModel", &R::yrlTestSystemModel),
    recordField("yrlTestSystemSerial", &R::yrlTestSystemSerial), recordField("yrlRefXfrmModel", &R::yrlRefXfrmModel),
    recordField("yrlRefXfrmSerial", &R::yrlRefXfrmSerial));
constexpr auto deviceFields = SequenceRunFields::device<R>();
constexpr auto runFields = SequenceRunFields::run<R>();
constexpr auto noteFields = SequenceRunFields::notes<R>();
constexpr auto resultFields = std::make_tuple(recordField("results", &R::results));
}

CtSequenceResult::CtSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, ownFields);
    RecordFields::readJson(object, *this, deviceFields);
    RecordFields::readJson(object, *this, runFields);
    RecordFields::readJson(object, *this, noteFields);
    RecordFields::readJson(object, *this, resultFields);
    TestResultList::sortByTest(results);
}

CtSequenceResult::CtSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, ownFields);
    RecordFields::readRow(row, *this, deviceFields);
    RecordFields::readRow(row, *this, runFields);
    RecordFields::readRow(row, *this, noteFields);
    RecordFields::readRow(row, *this, resultFields);
}

QJsonObject CtSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ownFields);
    RecordFields::writeJson(object, *this, deviceFields);
    RecordFields::writeJson(object, *this, runFields);
    RecordFields::writeJson(object, *this, noteFields);
    RecordFields::writeJson(object, *this, resultFields);
    return object;
}

KeyValues CtSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ownFields);
    RecordFields::writeRow(row, *this, deviceFields);
    RecordFields::writeRow(row, *this, runFields);
    RecordFields::writeRow(row, *this, noteFields);
    return row;
}

ErrorCodeString CtSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (sequenceName.isEmpty())
        return invalidEntry(QStringLiteral("sequenceName should not be empty!"));
    if (sequenceResultId.isEmpty())
        return invalidEntry(QStringLiteral("sequenceResultId should not be empty!"));
    if (ctKey == 0)
        return invalidEntry(QStringLiteral("ctKey should not be empty!"));
    if (ctSerial.isEmpty())
        return invalidEntry(QStringLiteral("ctSerial should not be empty!"));
    if (ctModificationNum < 0)
        return invalidEntry(QStringLiteral("ctModificationNum should not be negative!"));
    if (ErrorCodeString ofResults = SequenceRunFields::checkResults(
            *this, results, &CtTestResult::ctSequenceResultKey, checkRecordKey,
            QStringLiteral("resultSequenceKey should match that of sequence!"),
            [&](const CtTestResult& result) { return result.isValid(checkRecordKey); });
        ofResults.errorCode != ERR_NONE)
        return ofResults;
    const QString reason = SequenceRunFields::deviceAndRunReason(
        *this, QStringLiteral("endTime should be later than startTime!"));
    return reason.isEmpty() ? ErrorCodeString() : invalidEntry(reason);
}

void CtSequenceResult::appendTestResult(const CtTestResult& result)
{
    TestResultList::appendOrReplace(results, result);
}

bool CtSequenceResult::containsTestResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::contains(results, testIndex, testIteration);
}

CtTestResult CtSequenceResult::getResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::get(results, testIndex, testIteration);
}

CtTestResult CtSequenceResult::getLastTestResult(TestSetup::TestType testType) const
{
    return TestResultList::lastWithoutError(results, testType);
}

bool CtSequenceResult::operator==(const CtSequenceResult& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, ownFields)
           && RecordFields::equal(*this, other, deviceFields) && RecordFields::equal(*this, other, runFields)
           && RecordFields::equal(*this, other, noteFields) && RecordFields::equal(*this, other, resultFields);
}

void fromQString(const QString& text, QVector<CtTestResult>& results)
{
    fromQJsonVal(QJsonDocument::fromJson(text.toUtf8()).array(), results);
}
