/*
 * Converts, checks and compares one sequence run on a charger port. Two field tables drive the
 * conversions: the row table holds the run's own columns, and the JSON table is the same plus the
 * results. Work on the result list goes to TestResultList, keyed by test index and iteration.
 * Validation checks the base record, then the keys if asked, then the results, and last the run's
 * own entries, returning the first error it meets.
 */
#include "EvseSequenceResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/results/SequenceRunFields.h"
#include "Common/structs/db/results/TestResultList.h"

namespace {
constexpr auto evseSequenceResultOwnFields = std::make_tuple(
    recordField("sequenceResultId", &EvseSequenceResult::sequenceResultId), recordField("evseChargerKey", &EvseSequenceResult::evseChargerKey),
    recordField("evseChargerSerial", &EvseSequenceResult::evseChargerSerial),
    recordField("evseChargerModificationNum", &EvseSequenceResult::evseChargerModificationNum),
    recordField("evsePortName", &EvseSequenceResult::evsePortName), recordField("testLocation", &EvseSequenceResult::testLocation),
    recordField("gpsLatitude", &EvseSequenceResult::gpsLatitude), recordField("gpsLongitude", &EvseSequenceResult::gpsLongitude));
constexpr auto evseResultFields = std::make_tuple(recordField("results", &EvseSequenceResult::results));
// Joins the charger and place columns with the run columns that SequenceRunFields supplies for
// this record type. Results are left out because they are rows of their own.
constexpr auto evseSequenceResultRowFields = std::tuple_cat(evseSequenceResultOwnFields, SequenceRunFields::fields<EvseSequenceResult>());
// Built from the row table, so a column added there reaches JSON and equality as well.
constexpr auto evseSequenceResultJsonFields = std::tuple_cat(evseSequenceResultRowFields, evseResultFields);
}

EvseSequenceResult::EvseSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, evseSequenceResultJsonFields);
    // Sorting here means that two JSON texts with the same results in a different order give runs
    // that list them alike.
    TestResultList::sortByTest(results);
}

EvseSequenceResult::EvseSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    // Uses the row table, so a "results" entry in the row is ignored and the list stays empty.
    RecordFields::readRow(row, *this, evseSequenceResultRowFields);
}

QJsonObject EvseSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, evseSequenceResultJsonFields);
    return object;
}

KeyValues EvseSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, evseSequenceResultRowFields);
    return row;
}

bool EvseSequenceResult::containsTestResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::contains(results, testIndex, testIteration);
}

EvseTestResult EvseSequenceResult::getResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::get(results, testIndex, testIteration);
}

void EvseSequenceResult::appendTestResult(const EvseTestResult& result)
{
    // Repeating a test under the same index and iteration keeps one result, the newer; a new
    // iteration is added beside the earlier ones.
    TestResultList::appendOrReplace(results, result);
}

qint32 EvseSequenceResult::getTestResultVectorIndex(qint32 testIndex, qint32 testIteration) const
{
    // The position holds only while the list keeps its order. Replacing a result leaves it as it
    // was, but sorting or removing results can make it stale.
    return TestResultList::indexOf(results, testIndex, testIteration);
}

ErrorCodeString EvseSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // With checkRecordKey false the sequence id and charger key may still be empty; all the later
    // checks apply either way.
    if (checkRecordKey) {
        if (sequenceResultId.isEmpty())
            return invalidEntry(QStringLiteral("sequenceResultId should not be empty!"));
        if (evseChargerKey == 0)
            return invalidEntry(QStringLiteral("evseChargerkey should not be empty!"));
    }
    // Comes before the checks of single results, which would find nothing to refuse in an empty
    // list.
    if (results.isEmpty())
        return invalidEntry(QStringLiteral("There should be at least 1 result!"));
    if (ErrorCodeString ofResults = resultRules(checkRecordKey); ofResults.errorCode != ERR_NONE)
        return ofResults;
    return runRules();
}

ErrorCodeString EvseSequenceResult::resultRules(bool checkRecordKey) const
{
    // The shared check gets the member that links a result to its run, the message for a link that
    // does not match, and a callback that validates a single result.
    return SequenceRunFields::checkResults(*this, results, &EvseTestResult::evseSequenceResultKey, checkRecordKey,
                                           QStringLiteral("res.evseSequenceResultKey and recordKey should match!"),
                                           [&](const EvseTestResult& result) {
                                               // Passes the flag on, so the results are held to the
                                               // same key rules as the run.
                                               return result.isValid(checkRecordKey);
                                           });
}

ErrorCodeString EvseSequenceResult::runRules() const
{
    if (evseChargerSerial.isEmpty())
        return invalidEntry(QStringLiteral("chargerSerial should not be empty!"));
    // Zero is a valid revision and also the default.
    if (evseChargerModificationNum < 0)
        return invalidEntry(QStringLiteral("chargerModificationNum should not be less than 0!"));
    if (evsePortName.isEmpty())
        return invalidEntry(QStringLiteral("Port name should not be empty!"));
    if (sequenceName.isEmpty())
        return invalidEntry(QStringLiteral("Sequence name should not be empty!"));
    if (deviceSerial.isEmpty())
        return invalidEntry(QStringLiteral("Device serial number should not be empty!"));
    if (deviceModel.isEmpty())
        return invalidEntry(QStringLiteral("Device model should not be empty!"));
    if (userName.isEmpty())
        return invalidEntry(QStringLiteral("User name should not be empty!"));
    // Equal times pass: a run from 10:00:00 to 10:00:00 is accepted, and one ending at 09:59:59 is
    // refused.
    if (endTime < startTime)
        return invalidEntry(QStringLiteral("endTime should be later than startTime!"));
    // A position left at its default of 0, 0 lies within both ranges, so this does not show
    // whether a position was ever entered.
    if (!Site::validateGps(gpsLatitude, gpsLongitude))
        return invalidEntry(QStringLiteral("Invalid GPS value! Latitude value should be between -90 and 90, "
                                           "Longitude value should be between -180 and 180"));
    return ErrorCodeString();
}

bool EvseSequenceResult::operator==(const EvseSequenceResult& other) const
{
    // Compares the results too, element by element in list order, so the same results in another
    // order make the runs unequal.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, evseSequenceResultJsonFields);
}
