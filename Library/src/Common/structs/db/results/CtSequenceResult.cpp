/*
 * Drives the JSON form, the database row and equality of a CT sequence run from shared field
 * tables, through RecordFields. In each form the base record goes first and the tables add the
 * rest. JSON carries the results inline, while the written row leaves them out. Validation goes to
 * a check in SequenceRunFields, and searches and replacement in the results go to TestResultList.
 */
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
constexpr auto resultFields = std::make_tuple(recordField("results", &R::results));
// The columns toKeyValues writes. A new member has to join one of these tables, or it silently
// drops out of both forms and out of equality.
constexpr auto rowFields = std::tuple_cat(ownFields, SequenceRunFields::fields<R>());
constexpr auto ctSequenceJsonFields = std::tuple_cat(rowFields, resultFields);
}

CtSequenceResult::CtSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, ctSequenceJsonFields);
    // Puts the results in test order whatever order the JSON had; the row constructor does no such
    // sort.
    TestResultList::sortByTest(results);
}

CtSequenceResult::CtSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    // "results" too, as JSON text; table rows have no such column.
    RecordFields::readRow(row, *this, ctSequenceJsonFields);
}

QJsonObject CtSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ctSequenceJsonFields);
    return object;
}

KeyValues CtSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, rowFields);
    return row;
}

ErrorCodeString CtSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // The pointer to ctSequenceResultKey tells the shared check which member links a result to its
    // run.
    return SequenceRunFields::transformerRunCheck(*this, checkRecordKey, QStringLiteral("ct"), ctKey, ctSerial,
                                                  ctModificationNum, &CtTestResult::ctSequenceResultKey);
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
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, ctSequenceJsonFields);
}

void fromQString(const QString& text, QVector<CtTestResult>& results)
{
    // Text that fails to parse gives a null document, and array() is empty for that as it is for a
    // document holding an object, so broken text and "{}" both end as an empty array.
    fromQJsonVal(QJsonDocument::fromJson(text.toUtf8()).array(), results);
}
