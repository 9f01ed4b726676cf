/*
 * Holds the results of one meter test sequence and derives the weighted average error and the
 * verdict from them. Appending a result recalculates both, while loading from JSON or a row takes
 * the stored values as they are. The calculation groups neighbouring entries with the same
 * testIndex, so the list must keep iterations of a test together and in order. JSON and equality
 * include the results; rows carry only the sequence's own fields. Validation stops at the first
 * broken rule and also checks that a pass agrees with the average error.
 */
#include "MeterSequenceResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/ResultRules.h"
#include "Common/structs/db/results/SequenceRunFields.h"
#include "Common/structs/db/results/TestResultList.h"
#include "Common/structs/staticStructs/Service.h"

#include <cmath>

namespace {
using R = MeterSequenceResult;
constexpr auto ownFields = std::make_tuple(
    recordField("sequenceResultId", &R::sequenceResultId), recordField("meterKey", &R::meterKey),
    recordField("meterSerial", &R::meterSerial), recordField("meterModificationNum", &R::meterModificationNum),
    recordField("service", &R::service), recordField("socketSerial", &R::socketSerial),
    recordField("tolerance", &R::tolerance), recordField("averageError", &R::averageError),
    recordField("passed", &R::passed), recordField("testLocation", &R::testLocation));
// Kept apart from ownFields so that the list reaches jsonFields but not rowFields.
constexpr auto resultFields = std::make_tuple(recordField("results", &R::results));
constexpr auto rowFields = std::tuple_cat(ownFields, SequenceRunFields::fields<R>());
constexpr auto jsonFields = std::tuple_cat(rowFields, resultFields);

// Tests that ended in an error are passed over, so an as-found or as-left value comes from a
// completed test.
bool countsForAsFoundAndLeft(const MeterTestResult& result, const QString& wfgTargetName)
{
    return result.testError.isEmpty()
           && (result.testType == TestSetup::MeterAccuracy || result.testType == TestSetup::MeterTimeRun)
           && result.wfgTargetName == wfgTargetName;
}

// Templated on the iterator so that one search serves both directions: forward iterators find the
// earliest match, reverse iterators the latest.
template<typename It>
QString firstErrorAt(It begin, It end, const QString& wfgTargetName)
{
    const It found = std::find_if(begin, end, [&](const MeterTestResult& result) {
        return countsForAsFoundAndLeft(result, wfgTargetName);
    });
    // Six significant digits: 0.1234567 becomes "0.123457". An empty string means that no result
    // matched, which differs from an error of "0".
    return found == end ? QString() : QString::number(found->percentError, 'g', 6);
}
}

MeterSequenceResult::MeterSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, jsonFields);
    // updateErrorRegPassed depends on this order, as it finds the iterations of a test by walking
    // over neighbours.
    TestResultList::sortByTest(results);
}

MeterSequenceResult::MeterSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    // results stays empty, because a row has no such field.
    RecordFields::readRow(row, *this, rowFields);
}

QJsonObject MeterSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, jsonFields);
    return object;
}

KeyValues MeterSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, rowFields);
    return row;
}

void MeterSequenceResult::appendTestResult(const MeterTestResult& result)
{
    TestResultList::appendOrReplace(results, result);
    // Must follow the change to the list, as the figures are rebuilt from all results and not
    // adjusted by the new one.
    updateErrorRegPassed();
}

void MeterSequenceResult::updateErrorRegPassed()
{
    // With no results to derive from, averageError and passed keep their values, such as those
    // loaded from a row.
    if (results.isEmpty())
        return;
    double weightSum = 0;
    double weightedErrorSum = 0;
    bool counted = false;
    for (int i = 0; i < results.size();) {
        const MeterTestResult& first = results.at(i);
        // A run can only start at iteration 0 of a test with metrology results. Other entries met
        // here are stepped over one at a time and add nothing.
        if (first.testIteration != 0 || !first.hasMetrologyResults()) {
            ++i;
            continue;
        }
        // The run: this entry and the directly following ones of the same test.
        int end = i + 1;
        while (end < results.size() && results.at(end).testIndex == first.testIndex)
            ++end;
        int valid = 0;
        double errorSum = 0;
        for (int k = i; k < end; ++k) {
            // An iteration that ended in error is left out of the mean, but does not end the run
            // or discard its other iterations.
            if (results.at(k).testError.isEmpty()) {
                ++valid;
                errorSum += results.at(k).percentError;
            }
        }
        if (valid > 0) {
            // The last entry of the run supplies the weight for the whole test, even if that entry
            // ended in error.
            const double weight = results.at(end - 1).weight;
            weightSum += weight;
            // Iterations are averaged first, so a test repeated often weighs no more than one run
            // once. Errors of 0.2 and 0.4 with weight 1 give 0.3; a second test with error 0.1 and
            // weight 3 adds 0.3. The total of 0.6 over a weight of 4 is 0.15, which passes a
            // tolerance of 0.2.
            weightedErrorSum += errorSum / valid * weight;
            counted = true;
        }
        // Continues behind the run, so its later iterations are not visited again.
        i = end;
    }
    // The guard avoids dividing by zero when no test counted or the weights add up to 0. Errors
    // keep their sign up to here, so positive and negative ones can cancel out.
    averageError = weightSum == 0 ? 0 : weightedErrorSum / weightSum;
    // Every test ending in error leaves nothing to judge: that is no pass.
    passed = counted && std::fabs(averageError) <= tolerance;
}

bool MeterSequenceResult::containsTestResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::contains(results, testIndex, testIteration);
}

MeterTestResult MeterSequenceResult::getResult(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::get(results, testIndex, testIteration);
}

qint32 MeterSequenceResult::getTestResultVectorIndex(qint32 testIndex, qint32 testIteration) const
{
    return TestResultList::indexOf(results, testIndex, testIteration);
}

bool MeterSequenceResult::hasMeterReadingsTest() const
{
    return std::any_of(results.cbegin(), results.cend(), [](const MeterTestResult& result) {
        return result.testType == TestSetup::MeterReadings;
    });
}

QString MeterSequenceResult::getAsFoundValue(const QString& wfgTargetName) const
{
    // Earliest match in list order. With errors 0.8 and later 0.1 for the target, this gives "0.8"
    // and getAsLeftValue gives "0.1"; a single match serves as both.
    return firstErrorAt(results.cbegin(), results.cend(), wfgTargetName);
}

QString MeterSequenceResult::getAsLeftValue(const QString& wfgTargetName) const
{
    return firstErrorAt(results.crbegin(), results.crend(), wfgTargetName);
}

ErrorCodeString MeterSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // These identifying fields are demanded only when the caller asks for the key check; the rules
    // after this block hold either way.
    if (checkRecordKey) {
        if (meterKey == 0)
            return invalidEntry(QStringLiteral("meterKey should not be empty!"));
        if (sequenceResultId.isEmpty())
            return invalidEntry(QStringLiteral("sequenceResultId should not be empty!"));
        if (meterSerial.isEmpty())
            return invalidEntry(QStringLiteral("meterSerial should not be empty!"));
        if (meterModificationNum < 0)
            return invalidEntry(QStringLiteral("meterModificationNum should not be negative!"));
    }
    if (sequenceName.isEmpty())
        return invalidEntry(QStringLiteral("sequenceName should not be empty!"));
    if (ErrorCodeString services = serviceRules(); services.errorCode != ERR_NONE)
        return services;
    if (ErrorCodeString ofResults = resultRules(checkRecordKey); ofResults.errorCode != ERR_NONE)
        return ofResults;
    if (socketSerial.isEmpty())
        return invalidEntry(QStringLiteral("socketSerialNum should not be empty!"));
    const QString reason = SequenceRunFields::deviceAndRunReason(
        *this, QStringLiteral("endTime should be later than startTime!"));
    if (!reason.isEmpty())
        return invalidEntry(reason);
    if (ResultRules::below(tolerance, 0))
        return invalidEntry(QStringLiteral("Cannot have a negative tolerance!"));
    // An overall error that is not a number is never within tolerance.
    if (passed && !(std::fabs(averageError) <= tolerance))
        return invalidEntry(QStringLiteral("Invalid passed!"));
    // The verdict is checked in one direction only. A false passed with an error inside the
    // tolerance is accepted, as happens when every test ended in error and the average is 0.
    return ErrorCodeString();
}

ErrorCodeString MeterSequenceResult::serviceRules() const
{
    // Old names return before the Service checks, so they are accepted without having to be valid
    // for Service.
    if (Service::oldServiceNames.contains(service))
        return ErrorCodeString();
    // Asked before the general check so that the universal service gets its own message.
    if (service == Service::service_Univeral().serviceName())
        return invalidEntry(QStringLiteral("service cannot be universal!"));
    if (!Service(service).isValid())
        return invalidEntry(QStringLiteral("service is not valid!"));
    return ErrorCodeString();
}

ErrorCodeString MeterSequenceResult::resultRules(bool checkRecordKey) const
{
    // The lambda passes the sequence's service on, because a meter result is validated against the
    // service it was run with.
    return SequenceRunFields::checkResults(*this, results, &MeterTestResult::meterSequenceResultKey, checkRecordKey,
                                           QStringLiteral("resultSequenceKey should match that of sequence!"),
                                           [&](const MeterTestResult& result) {
                                               return result.isValid(checkRecordKey, service);
                                           });
}

bool MeterSequenceResult::operator==(const MeterSequenceResult& other) const
{
    // Uses the JSON table and not the row table, so two sequences that differ only in their
    // results are unequal.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, jsonFields);
}
