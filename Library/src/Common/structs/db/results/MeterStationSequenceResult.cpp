#include "MeterStationSequenceResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/results/SequenceRunFields.h"
#include "Common/structs/db/results/TestResultList.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
constexpr auto meterStationSequenceResultOwnFields = std::make_tuple(
    recordField("sequenceResultId", &MeterStationSequenceResult::sequenceResultId), recordField("meterStationKey", &MeterStationSequenceResult::meterStationKey),
    recordField("meterStationId", &MeterStationSequenceResult::meterStationId),
    recordField("meterStationModificationNum", &MeterStationSequenceResult::meterStationModificationNum), recordField("service", &MeterStationSequenceResult::service),
    recordField("gpsLatitude", &MeterStationSequenceResult::gpsLatitude), recordField("gpsLongitude", &MeterStationSequenceResult::gpsLongitude));
// JSON only: the row links the children by key.
constexpr auto childFields = std::make_tuple(recordField("meterSequenceResult", &MeterStationSequenceResult::meterSequenceResult),
                                             recordField("ctSequenceResult", &MeterStationSequenceResult::ctSequenceResult),
                                             recordField("vtSequenceResult", &MeterStationSequenceResult::vtSequenceResult),
                                             recordField("ssResults", &MeterStationSequenceResult::ssResults));
constexpr auto meterStationSequenceResultRowFields = std::tuple_cat(meterStationSequenceResultOwnFields, SequenceRunFields::fields<MeterStationSequenceResult>());
constexpr auto meterStationSequenceResultJsonFields = std::tuple_cat(meterStationSequenceResultRowFields, childFields);

const QString phaseLetters = QStringLiteral("ABC");

// The key and identifier of a child sequence result, written only for a child
// that is stored, so the link of an absent child stays NULL.
template<typename Child>
void writeLink(KeyValues& row, const QString& prefix, const QString& suffix, const Child& child)
{
    if (child.recordKey == 0)
        return;
    row.insert(prefix + QStringLiteral("Key") + suffix, toQString(child.recordKey));
    row.insert(prefix + QStringLiteral("Id") + suffix, child.sequenceResultId);
}

template<typename Child>
void readLink(const KeyValues& row, const QString& prefix, const QString& suffix, Child& child)
{
    fromQString(row.value(prefix + QStringLiteral("Key") + suffix), child.recordKey);
    child.sequenceResultId = row.value(prefix + QStringLiteral("Id") + suffix);
}

// Calls link(prefix, suffix, child) for every child sequence result.
template<typename Station, typename Link>
void forEachLink(Station& station, Link&& link)
{
    link(QStringLiteral("meterSequenceResult"), QString(), station.meterSequenceResult);
    for (int phase = PHASE_A; phase <= PHASE_C; ++phase) {
        const QString letter = phaseLetters.at(phase);
        link(QStringLiteral("ctSequenceResult"), letter, station.ctSequenceResult[phase]);
        link(QStringLiteral("vtSequenceResult"), letter, station.vtSequenceResult[phase]);
    }
}
}

MeterStationSequenceResult::MeterStationSequenceResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, meterStationSequenceResultJsonFields);
    TestResultList::sortByTest(ssResults);
}

MeterStationSequenceResult::MeterStationSequenceResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, meterStationSequenceResultRowFields);
    forEachLink(*this, [&](const QString& prefix, const QString& suffix, auto& child) {
        readLink(row, prefix, suffix, child);
    });
}

QJsonObject MeterStationSequenceResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, meterStationSequenceResultJsonFields);
    return object;
}

KeyValues MeterStationSequenceResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, meterStationSequenceResultRowFields);
    forEachLink(*this, [&](const QString& prefix, const QString& suffix, const auto& child) {
        writeLink(row, prefix, suffix, child);
    });
    return row;
}

void MeterStationSequenceResult::appendTestResult(const GenTestResult& result)
{
    const int slot = result.phase() % 3;
    if (result.isMeterTestResult())
        meterSequenceResult.appendTestResult(result.castAsMeterTestResult());
    else if (result.isCtTestResult())
        ctSequenceResult[slot].appendTestResult(result.castAsCtTestResult());
    else if (result.isVtTestResult())
        vtSequenceResult[slot].appendTestResult(result.castAsVtTestResult());
    else if (result.isSiteScanTestResult())
        TestResultList::appendOrReplace(ssResults, result.castAsSiteScanTestResult());
}

bool MeterStationSequenceResult::containsTestResult(qint32 testIndex, qint32 testIteration, quint8 phase) const
{
    const int slot = phase % 3;
    return meterSequenceResult.containsTestResult(testIndex, testIteration)
           || ctSequenceResult[slot].containsTestResult(testIndex, testIteration)
           || vtSequenceResult[slot].containsTestResult(testIndex, testIteration)
           || TestResultList::contains(ssResults, testIndex, testIteration);
}

ErrorCodeString MeterStationSequenceResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey) {
        if (sequenceResultId.isEmpty())
            return invalidEntry(QStringLiteral("sequenceResultId should not be empty!"));
        if (meterStationKey == 0)
            return invalidEntry(QStringLiteral("meterStationKey should not be 0!"));
        if (meterStationId.isEmpty())
            return invalidEntry(QStringLiteral("meterStationId should not be empty!"));
        if (meterStationModificationNum < 0)
            return invalidEntry(QStringLiteral("meterStationModificationNum should not be negative!"));
    }
    if (ErrorCodeString children = childRules(checkRecordKey); children.errorCode != ERR_NONE)
        return children;
    if (!Service::all3PhaseServiceNames.contains(service) && service != Service::service_Univeral().serviceName())
        return invalidEntry(QStringLiteral("Invalid service ") + service);
    if (sequenceName.isEmpty())
        return invalidEntry(QStringLiteral("sequenceName should not be empty!"));
    const QString reason = SequenceRunFields::deviceAndRunReason(
        *this, QStringLiteral("endTime should be later than startTiime!"));
    if (!reason.isEmpty())
        return invalidEntry(reason);
    if (!Site::validateGps(gpsLatitude, gpsLongitude))
        return invalidEntry(QStringLiteral("Invalid GPS value! Latitude value should be between -90 and 90, "
                                           "Longitude value should be between -180 and 180"));
    if (ErrorCodeString scans = SequenceRunFields::checkResults(
            *this, ssResults, &SiteScanTestResult::meterStationSequenceResultKey, checkRecordKey,
            QStringLiteral("ssRes.meterStationSequenceKey and record key do not match!"),
            [&](const SiteScanTestResult& result) { return result.isValid(checkRecordKey); });
        scans.errorCode != ERR_NONE)
        return scans;
    if (hasNoResults())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Empty results"));
    return ErrorCodeString();
}

// A part without results is not looked at.
ErrorCodeString MeterStationSequenceResult::childRules(bool checkRecordKey) const
{
    if (!meterSequenceResult.results.isEmpty()) {
        if (ErrorCodeString meter = meterSequenceResult.isValid(checkRecordKey); meter.errorCode != ERR_NONE)
            return meter;
    }
    for (int phase = PHASE_A; phase <= PHASE_C; ++phase) {
        if (!ctSequenceResult[phase].results.isEmpty()) {
            if (ErrorCodeString ct = ctSequenceResult[phase].isValid(checkRecordKey); ct.errorCode != ERR_NONE)
                return ct;
        }
        if (!vtSequenceResult[phase].results.isEmpty()) {
            if (ErrorCodeString vt = vtSequenceResult[phase].isValid(checkRecordKey); vt.errorCode != ERR_NONE)
                return vt;
        }
    }
    return ErrorCodeString();
}

bool MeterStationSequenceResult::hasNoResults() const
{
    const auto empty = [](const auto& sequence) { return sequence.results.isEmpty(); };
    return meterSequenceResult.results.isEmpty() && ssResults.isEmpty()
           && std::all_of(ctSequenceResult.begin(), ctSequenceResult.end(), empty)
           && std::all_of(vtSequenceResult.begin(), vtSequenceResult.end(), empty);
}

bool MeterStationSequenceResult::operator==(const MeterStationSequenceResult& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, meterStationSequenceResultJsonFields);
}
