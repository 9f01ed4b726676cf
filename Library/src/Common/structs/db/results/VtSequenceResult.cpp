/*
 * Moves one VT run between memory, JSON and database rows, and keeps its list of test results. The
 * field tables build on one another: rows use the run's own and shared fields, while JSON adds the
 * nested results, which have rows of their own. Work on the list goes to TestResultList, which
 * finds a result by test index and iteration.
 */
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
constexpr auto resultFields = std::make_tuple(recordField("results", &R::results));
// Adds the run fields that SequenceRunFields supplies for this class, such as those for device,
// user and times, so a field listed there must not be repeated in ownFields.
constexpr auto rowFields = std::tuple_cat(ownFields, SequenceRunFields::fields<R>());
constexpr auto jsonFields = std::tuple_cat(rowFields, resultFields);
}

VtSequenceResult::VtSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, jsonFields);
    // The JSON array may hold the results in any order, so they are sorted once the whole list has
    // been read.
    TestResultList::sortByTest(results);
}

VtSequenceResult::VtSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, rowFields);
}

QJsonObject VtSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, jsonFields);
    return object;
}

KeyValues VtSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, rowFields);
    return row;
}

ErrorCodeString VtSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // The last argument tells the shared check which member of a result holds the key of its run.
    return SequenceRunFields::transformerRunCheck(*this, checkRecordKey, QStringLiteral("vt"), vtKey, vtSerial,
                                                  vtModificationNum, &VtTestResult::vtSequenceResultKey);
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
    // jsonFields brings the results into the comparison. vtRef is in no table, so it is compared
    // by itself: a run written to JSON and read back has a default vtRef and differs from an
    // original that held another VT.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, jsonFields)
           && vtRef == other.vtRef;
}
