#include "MeterTestResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/ResultRules.h"
#include "Common/structs/staticStructs/Service.h"

#include <QDebug>

#include <cmath>

namespace {
using T = TestSetup;

constexpr auto commonFields = std::make_tuple(
    recordField("meterSequenceResultKey", &MeterTestResult::meterSequenceResultKey), recordField("tag", &MeterTestResult::tag),
    recordField("weight", &MeterTestResult::weight), recordField("tolerance", &MeterTestResult::tolerance),
    recordField("wfgTargetName", &MeterTestResult::wfgTargetName), recordField("measureType", &MeterTestResult::measureType),
    recordField("meterMeasured", &MeterTestResult::meterMeasured), recordField("percentError", &MeterTestResult::percentError));
// Stored as their own rows; the row holds their keys.
constexpr auto embeddedFields = std::make_tuple(recordField("wfgTarget", &MeterTestResult::wfgTarget),
                                                recordField("metrologyResult", &MeterTestResult::metrologyResult));
const char wfgTargetKey[] = "wfgTargetKey";
const char metrologyResultKey[] = "metrologyResultKey";

constexpr auto accuracyFields = std::make_tuple(recordField("targetPulses", &MeterTestResult::targetPulses),
                                                recordField("pulses", &MeterTestResult::pulses));
constexpr auto secondsFields = std::make_tuple(recordField("targetSeconds", &MeterTestResult::targetSeconds),
                                               recordField("seconds", &MeterTestResult::seconds));
constexpr auto timeRunFields = std::make_tuple(recordField("targetSeconds", &MeterTestResult::targetSeconds),
                                               recordField("seconds", &MeterTestResult::seconds),
                                               recordField("pulses", &MeterTestResult::pulses));
constexpr auto meterEnergyFields = std::make_tuple(recordField("targetEnergyDeliver", &MeterTestResult::targetEnergyDeliver),
                                              recordField("energyDelivered", &MeterTestResult::energyDelivered));
constexpr auto demandFields = std::make_tuple(
    recordField("targetIntervalSeconds", &MeterTestResult::targetIntervalSeconds),
    recordField("targetSubIntervalSeconds", &MeterTestResult::targetSubIntervalSeconds), recordField("syncToClock", &MeterTestResult::syncToClock),
    recordField("subIntervalSeconds", &MeterTestResult::subIntervalSeconds), recordField("intervalMeasured", &MeterTestResult::intervalMeasured));
constexpr auto readingsFields = std::make_tuple(
    recordField("kWhrForward", &MeterTestResult::kWhrForward), recordField("kWhrReverse", &MeterTestResult::kWhrReverse),
    recordField("kW", &MeterTestResult::kW), recordField("kVarForward", &MeterTestResult::kVarForward),
    recordField("kVarReverse", &MeterTestResult::kVarReverse), recordField("cKVar", &MeterTestResult::cKVar));
// Live progress: JSON only.
constexpr auto slewFields = std::make_tuple(recordField("stabalizingTimeRemaining", &MeterTestResult::stabalizingTimeRemaining),
                                            recordField("slewTimeRemaining", &MeterTestResult::slewTimeRemaining),
                                            recordField("slewWaitingForFirstPulse", &MeterTestResult::slewWaitingForFirstPulse));
constexpr auto intervalWaitFields = std::make_tuple(
    recordField("waitingFor15MinInterval", &MeterTestResult::waitingFor15MinInterval));

enum class Form { Json, Row };

// Calls visit(fields) for each list of the type's own members that the form
// carries. Returns false for a value outside the meter kinds and Unknown.
template<typename Visit>
bool forTypeFields(T::TestType type, Form form, Visit&& visit)
{
    const bool json = form == Form::Json;
    switch (type) {
    case T::TestTypeUnknown:
        break;
    case T::MeterAccuracy:
        visit(accuracyFields);
        if (json)
            visit(slewFields);
        break;
    case T::MeterDrive:
    case T::MeterTimedRegister:
        visit(secondsFields);
        break;
    case T::MeterTimeRun:
        visit(timeRunFields);
        if (json)
            visit(slewFields);
        break;
    case T::MeterEnergyDelivery:
        visit(meterEnergyFields);
        break;
    case T::MeterDemand:
        visit(demandFields);
        if (json)
            visit(intervalWaitFields);
        break;
    case T::MeterReadings:
        visit(readingsFields);
        break;
    default:
        return false;
    }
    return true;
}
}

MeterTestResult::MeterTestResult(const QJsonValue& json) : I_TestResult(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, commonFields);
    RecordFields::readJson(object, *this, embeddedFields);
    forTypeFields(testType, Form::Json, [&](const auto& fields) { RecordFields::readJson(object, *this, fields); });
}

MeterTestResult::MeterTestResult(const KeyValues& row) : I_TestResult(row)
{
    RecordFields::readRow(row, *this, commonFields);
    fromQString(row.value(QLatin1String(wfgTargetKey)), wfgTarget.recordKey);
    fromQString(row.value(QLatin1String(metrologyResultKey)), metrologyResult.recordKey);
    forTypeFields(testType, Form::Row, [&](const auto& fields) { RecordFields::readRow(row, *this, fields); });
}

MeterTestResult::MeterTestResult(const TestSetup& setup)
    : I_TestResult(setup), tag(setup.mtTag), weight(setup.mtWeight), tolerance(setup.mtTolerance),
      wfgTargetName(setup.wfgSetupName), wfgTarget(setup.wfgSetup), measureType(setup.mtMeasureType),
      targetPulses(setup.mtTargetPulses), targetSeconds(setup.mtTargetSeconds),
      targetEnergyDeliver(setup.mtTargetEnergyDeliver), targetIntervalSeconds(setup.mtTargetIntervalSeconds),
      targetSubIntervalSeconds(setup.mtTargetSubIntervalSeconds), syncToClock(setup.mtSyncToClock)
{
}

QJsonObject MeterTestResult::toJsonObj() const
{
    QJsonObject object = I_TestResult::toJsonObj();
    RecordFields::writeJson(object, *this, commonFields);
    RecordFields::writeJson(object, *this, embeddedFields);
    forTypeFields(testType, Form::Json, [&](const auto& fields) { RecordFields::writeJson(object, *this, fields); });
    return object;
}

KeyValues MeterTestResult::toKeyValues() const
{
    KeyValues row = I_TestResult::toKeyValues();
    RecordFields::writeRow(row, *this, commonFields);
    row.insert(QLatin1String(wfgTargetKey), toQString(wfgTarget.recordKey));
    row.insert(QLatin1String(metrologyResultKey), toQString(metrologyResult.recordKey));
    forTypeFields(testType, Form::Row, [&](const auto& fields) { RecordFields::writeRow(row, *this, fields); });
    return row;
}

bool MeterTestResult::hasMetrologyResults() const
{
    switch (testType) {
    case T::MeterAccuracy:
    case T::MeterTimeRun:
    case T::MeterTimedRegister:
    case T::MeterEnergyDelivery:
    case T::MeterDemand:
        return true;
    default:
        return false;
    }
}

ErrorCodeString MeterTestResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_TestResult::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (!TestSetup::isMeterTest(testType))
        return invalidEntry(QStringLiteral("testType should be that of a Meter test!"));
    if (checkRecordKey && meterSequenceResultKey == 0)
        return invalidEntry(QStringLiteral("meterTestSequenceResultKey should not be empty!"));
    if (tag.isEmpty())
        return invalidEntry(QStringLiteral("tag cannot be empty!"));
    if (!TestSetup::allValidWfgSetupNames().contains(wfgTargetName))
        return invalidEntry(QStringLiteral("Unsupported wfgTargetName!"));
    if (ErrorCodeString target = wfgTarget.isValid(checkRecordKey); target.errorCode != ERR_NONE)
        return target;
    if (ResultRules::below(weight, 0))
        return invalidEntry(QStringLiteral("Cannot have a negative weight!"));
    if (ResultRules::below(tolerance, 0))
        return invalidEntry(QStringLiteral("Cannot have a negative tolerance!"));
    if (ErrorCodeString metrology = metrologyResult.isValid(checkRecordKey); metrology.errorCode != ERR_NONE)
        return metrology;
    if (testType != T::MeterDrive && !TestSetup::allMeasureTypes().contains(measureType))
        return invalidEntry(QStringLiteral("Invalid measureType!"));
    if (!testError.isEmpty())
        return ErrorCodeString();
    // An error that is not a number is never within tolerance.
    if (passed && !(std::fabs(percentError) <= tolerance))
        return invalidEntry(QStringLiteral("Invalid passed!"));
    return typeRules();
}

ErrorCodeString MeterTestResult::typeRules() const
{
    using ResultRules::below;
    switch (testType) {
    case T::MeterAccuracy:
        if (targetPulses < 1)
            return invalidEntry(QStringLiteral("targePulses should be at least 1!"));
        if (pulses < -1)
            return invalidEntry(QStringLiteral("pulses should not be < -1!"));
        break;
    case T::MeterDrive:
    case T::MeterTimedRegister:
        if (below(targetSeconds, 1))
            return invalidEntry(QStringLiteral("targetSeconds should be at least 1!"));
        if (below(seconds, 0))
            return invalidEntry(QStringLiteral("seconds should not be negative!"));
        break;
    case T::MeterTimeRun:
        if (below(targetSeconds, 1))
            return invalidEntry(QStringLiteral("targetSeconds should at least be 1!"));
        if (below(seconds, 0))
            return invalidEntry(QStringLiteral("seconds should not be negative!"));
        if (pulses < -1)
            return invalidEntry(QStringLiteral("pulses should not be < -1!"));
        break;
    case T::MeterEnergyDelivery:
        if (below(targetEnergyDeliver, 0))
            return invalidEntry(QStringLiteral("targetEnergyDeliver should not be negative!"));
        break;
    case T::MeterDemand:
        if (below(targetIntervalSeconds, 1))
            return invalidEntry(QStringLiteral("targetIntervalSeconds should at least be 1!"));
        if (below(targetSubIntervalSeconds, 1))
            return invalidEntry(QStringLiteral("targetSubIntervalSeconds should at least be 1!"));
        if (below(subIntervalSeconds, 0))
            return invalidEntry(QStringLiteral("subIntervalSeconds should not be negative!"));
        break;
    default:
        break;
    }
    return ErrorCodeString();
}

ErrorCodeString MeterTestResult::isValid(bool checkRecordKey, const QString& service) const
{
    if (ErrorCodeString own = isValid(checkRecordKey); own.errorCode != ERR_NONE)
        return own;
    if (Service::oldServiceNames.contains(service) || Service(service).isValid())
        return wfgTarget.isValid(checkRecordKey);
    return invalidEntry(QStringLiteral("Unknown service"));
}

bool MeterTestResult::operator==(const MeterTestResult& other) const
{
    if (!I_TestResult::operator==(other) || !RecordFields::equal(*this, other, commonFields)
        || !RecordFields::equal(*this, other, embeddedFields))
        return false;
    bool same = true;
    const bool known = forTypeFields(testType, Form::Json, [&](const auto& fields) {
        same = same && RecordFields::equal(*this, other, fields);
    });
    if (!known)
        qWarning().noquote() << Q_FUNC_INFO << "This should never happen! Invalid test type for MeterTestResult :"
                             << TestSetup::toTestTypeString(testType);
    return known && same;
}
