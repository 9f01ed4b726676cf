#include "VtSequenceResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/SequenceRunFields.h"
#include "Common/structs/db/results/TestResultList.h"


namespace {
using R = VtSequenceResult;
constexpr auto ownFields = std::make_tuple(
    recordField("sequenceResultId", &R::sequenceResultId), recordField("vtKey", &R::vtKey),
    recordField("vtSerial", &R::vtSerial), recordField("vtModificationNum", &R::vtModificationNum),
    recordField("vtPriNoml", &R::vtPriNoml), recordField("vtSecNoml", &R::vtSecNoml),
    recordField("testLocation", &R::testLocation), recordField("yrlTestSystemModel", &R::yrlTestSystemModel),
    recordField("yrlTestSystemSerial", &R::yrlTestSystemSerial),
    recordField("yrlRefXfrmSerial", &R::yrlRefXfrmSerial), recordField("yrlRefXfrmModel", &R::yrlRefXfrmModel));
constexpr auto deviceFields = SequenceRunFields::device<R>();
constexpr auto runFields = SequenceRunFields::run<R>();
constexpr auto noteFields = SequenceRunFields::notes<R>();
constexpr auto resultFields = std::make_tuple(recordField("results", &R::results));
}

VtSequenceResult::VtSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, ownFields);
    RecordFields::readJson(object, *this, deviceFields);
    RecordFields::readJson(object, *this, runFields);
    RecordFields::readJson(object, *this, noteFields);
    RecordFields::readJson(object, *this, resultFields);
    TestResultList::sortByTest(results);
}

VtSequenceResult::VtSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, ownFields);
    RecordFields::readRow(row, *this, deviceFields);
    RecordFields::readRow(row, *this, runFields);
    RecordFields::readRow(row, *this, noteFields);
}

QJsonObject VtSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ownFields);
    RecordFields::writeJson(object, *this, deviceFields);
    RecordFields::writeJson(object, *this, runFields);
    RecordFields::writeJson(object, *this, noteFields);
    RecordFields::writeJson(object, *this, resultFields);
    return object;
}

KeyValues VtSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ownFields);
    RecordFields::writeRow(row, *this, deviceFields);
    RecordFields::writeRow(row, *this, runFields);
    RecordFields::writeRow(row, *this, noteFields);
    return row;
}

ErrorCodeString VtSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (sequenceName.isEmpty())
        return invalidEntry(QStringLiteral("sequenceName should not be empty!"));
    if (sequenceResultId.isEmpty())
        return invalidEntry(QStringLiteral("sequenceResultId should not be empty!"));
    if (vtKey == 0)
        return invalidEntry(QStringLiteral("vtKey should not be empty!"));
    if (vtSerial.isEmpty())
        return invalidEntry(QStringLiteral("vtSerial should not be empty!"));
    if (vtModificationNum < 0)
        return invalidEntry(QStringLiteral("vtModificationNum should not be negative!"));
    if (ErrorCodeString ofResults = SequenceRunFields::checkResults(
            *this, results, &VtTestResult::vtSequenceResultKey, checkRecordKey,
            QStringLiteral("resultSequenceKey should match that of sequence!"),
            [&](const VtTestResult& result) { return result.isValid(checkRecordKey); });
        ofResults.errorCode != ERR_NONE)
        return ofResults;
    const QString reason = SequenceRunFields::deviceAndRunReason(
        *this, QStringLiteral("endTime should be later than startTime!"));
    return reason.isEmpty() ? ErrorCodeString() : invalidEntry(reason);
}

void VtSequenceResult::appendTestResult(const VtTestResult& result)
{
    TestResultList::appendOrReplace(results, result);
}

bool VtSequenceResult::containsTestResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::contains(results, testIndex, testIteration);
}

VtTestResult VtSequenceResult::getResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::get(results, testIndex, testIteration);
}

VtTestResult VtSequenceResult::getLastTestResult(TestSetup::TestType testType) const
{
    return TestResultList::lastWithoutError(results, testType);
}

bool VtSequenceResult::operator==(const VtSequenceResult& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, ownFields)
           && RecordFields::equal(*this, other, deviceFields) && RecordFields::equal(*this, other, runFields)
           && RecordFields::equal(*this, other, noteFields) && RecordFields::equal(*this, other, resultFields)
           && vtRef == other.vtRef;
}
