#include "SiteScanTestResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/TestResultList.h"

namespace {
constexpr auto keyFields = std::make_tuple(
    recordField("meterStationSequenceResultKey", &SiteScanTestResult::meterStationSequenceResultKey));
constexpr auto siteScanTestResultChildFields = std::make_tuple(recordField("metrologyResult", &SiteScanTestResult::metrologyResult),
                                             recordField("chanResults", &SiteScanTestResult::chanResults));
const char siteScanTestResultMetrologyResultKey[] = "metrologyResultKey";
}

SiteScanTestResult::SiteScanTestResult(const QJsonValue& json) : I_TestResult(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, keyFields);
    RecordFields::readJson(object, *this, siteScanTestResultChildFields);
    TestResultList::sortByChannel(chanResults);
}

SiteScanTestResult::SiteScanTestResult(const KeyValues& row) : I_TestResult(row)
{
    RecordFields::readRow(row, *this, keyFields);
    fromQString(row.value(QLatin1String(siteScanTestResultMetrologyResultKey)), metrologyResult.recordKey);
}

QJsonObject SiteScanTestResult::toJsonObj() const
{
    QJsonObject object = I_TestResult::toJsonObj();
    RecordFields::writeJson(object, *this, keyFields);
    RecordFields::writeJson(object, *this, siteScanTestResultChildFields);
    return object;
}

KeyValues SiteScanTestResult::toKeyValues() const
{
    KeyValues row = I_TestResult::toKeyValues();
    RecordFields::writeRow(row, *this, keyFields);
    row.insert(QLatin1String(siteScanTestResultMetrologyResultKey), toQString(metrologyResult.recordKey));
    return row;
}

ErrorCodeString SiteScanTestResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_TestResult::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (!TestSetup::isSiteScanTest(testType))
        return invalidEntry(QStringLiteral("testType should either be 'SiteScanPlus' or 'SiteScanSimple'!"));
    if (ErrorCodeString metrology = metrologyResult.isValid(checkRecordKey); metrology.errorCode != ERR_NONE)
        return metrology;
    for (const SiteScanChanResult& chan : chanResults) {
        if (ErrorCodeString own = chan.isValid(checkRecordKey); own.errorCode != ERR_NONE)
            return own;
    }
    if (!checkRecordKey)
        return ErrorCodeString();
    if (meterStationSequenceResultKey == 0)
        return invalidEntry(QStringLiteral("meterStationSequenceResultKey should not be empty!"));
    for (const SiteScanChanResult& chan : chanResults) {
        if (chan.siteScanTestResultKey != recordKey)
            return invalidEntry(QStringLiteral("res.siteScanTestResultKey and recordKey must match"));
    }
    return ErrorCodeString();
}

SiteScanChanResult SiteScanTestResult::getChanResult(qint32 channelNumber) const
{
    for (const SiteScanChanResult& chan : chanResults) {
        if (chan.channelNumber == channelNumber)
            return chan;
    }
    return SiteScanChanResult();
}

bool SiteScanTestResult::operator==(const SiteScanTestResult& other) const
{
    return I_TestResult::operator==(other) && RecordFields::equal(*this, other, keyFields)
           && RecordFields::equal(*this, other, siteScanTestResultChildFields);
}
