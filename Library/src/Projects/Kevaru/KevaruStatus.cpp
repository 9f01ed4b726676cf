/*
 * Turns a status record into JSON and back, compares two records, and maps the mode and wait-state
 * enumerations to the names used in that JSON. Members are grouped into field tuples, and the same
 * tuple serves reading, writing and, for all but the multi-option buttons, comparing. The
 * operating mode and the wait state decide which groups travel, so they are handled ahead of the
 * rest. The name conversions of both enumerations go through two shared lookup templates, which
 * log a warning and fall back to the first table row when nothing matches.
 */
#include "KevaruStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <QDebug>

using S = KevaruStatus;

// Serves both directions, so each name must stay unique: the reverse search stops at the first
// match. QMap orders its rows by key, which makes idle, value 0, the first row and so the
// fallback, in whatever order the rows are listed here.
const QMap<S::ZV_OPERATING_MODE, QString> KevaruStatus::opModeLut = {
    {ZV_MODE_IDLE, QStringLiteral("idle")},
    {ZV_MODE_POWER_SAVE, QStringLiteral("powerSave")},
    {ZV_MODE_PULSE_ALIGN, QStringLiteral("pulseAlign")},
    {ZV_MODE_SEQUENCE, QStringLiteral("sequence")},
    {ZV_MODE_EXT_CALIBRATION, QStringLiteral("externalCalibration")},
    {ZV_MODE_WFG_CALIBRATION, QStringLiteral("wfgCalibration")},
    {ZV_MODE_BURDEN_CALIBRATION, QStringLiteral("burdenCalibration")},
    {ZV_MODE_ADM_CALIBRATION, QStringLiteral("admittanceCalibration")},
};

// The fallback row here is ZV_WAIT_NONE, so an unknown state name reads as no wait at all, and the
// message and button keys are then not read either.
const QMap<S::ZV_USER_WAIT_STATE, QString> KevaruStatus::waitStateLut = {
    {ZV_WAIT_NONE, QStringLiteral("none")},
    {ZV_WAIT_DELAY, QStringLiteral("delay")},
    {ZV_WAIT_PAUSED, QStringLiteral("paused")},
    {ZV_WAIT_INFO_MSG, QStringLiteral("infoMsg")},
    {ZV_WAIT_ERROR_MSG, QStringLiteral("errorMsg")},
    {ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("waitForBool")},
    {ZV_WAIT_FOR_INT_REPLY, QStringLiteral("waitForInt")},
    {ZV_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("waitForDouble")},
    {ZV_WAIT_FOR_STRING_REPLY, QStringLiteral("waitForString")},
    {ZV_WAIT_FOR_MULTI_OPTION_REPLY, QStringLiteral("waitForMultiOption")},
    {ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY, QStringLiteral("waitForCtRatioVrfy")},
    {ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY, QStringLiteral("waitForVtRatioVrfy")},
};

const QStringList KevaruStatus::tirvelProbeRangeList = {QStringLiteral("2000:1"), QStringLiteral("200:1"),
                                                         QStringLiteral("20:1")};

namespace {
// Written in every object.
constexpr auto alwaysFields = std::make_tuple(
    recordField("lastLoginDateTime", &S::lastLoginDateTime), recordField("currentDateTime", &S::currentDateTime),
    recordField("temperatures", &S::temperatures), recordField("unitTooHot", &S::unitTooHot),
    recordField("battery", &S::battery), recordField("unitLowBat", &S::unitLowBat),
    recordField("ethernet", &S::ethernet), recordField("numOfJClients", &S::numOfJClients),
    recordField("probes", &S::probes), recordField("remoteControlled", &S::remoteControlled),
    recordField("unitIsUsingGpsClock", &S::unitIsUsingGpsClock), recordField("longitude", &S::longitude),
    recordField("latitude", &S::latitude), recordField("flashDriveAvailable", &S::flashDriveAvailable),
    recordField("stdPulseParams", &S::stdPulseParams), recordField("probesAsCurrentChans", &S::probesAsCurrentChans),
    recordField("stationInfo", &S::stationInfo), recordField("avgChanResults", &S::avgChanResults),
    recordField("avgPowerResults", &S::avgPowerResults), recordField("resultsSaved", &S::resultsSaved));

constexpr auto wfgFields = std::make_tuple(recordField("activeWfgSetupName", &S::activeWfgSetupName),
                                           recordField("activeWfgSetup", &S::activeWfgSetup));
constexpr auto testFields = std::make_tuple(recordField("activeTestSetup", &S::activeTestSetup),
                                            recordField("activeTestResult", &S::activeTestResult));
constexpr auto pulseAlignFields = std::make_tuple(recordField("pulseAlignModePulses", &S::pulseAlignModePulses));
constexpr auto messageFields = std::make_tuple(recordField("userInputStateMsg", &S::userInputStateMsg));
constexpr auto buttonFields = std::make_tuple(recordField("boolReplyButtons", &S::boolReplyButtons));
// Not compared: the window sets the buttons from the record it is sent.
constexpr auto optionFields = std::make_tuple(recordField("multiOptionReplyButtons", &S::multiOptionReplyButtons));

// True for every named state but ZV_WAIT_NONE. The test relies on the order of the enumeration: a
// state added after ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY carries no message until the upper bound is
// moved.
bool hasMessage(S::ZV_USER_WAIT_STATE state)
{
    return state >= S::ZV_WAIT_DELAY && state <= S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY;
}

// The map is indexed by value, so a name is found by walking the rows. The match is exact and
// case-sensitive: "Idle" does not find "idle". The table must have at least one row, because
// firstKey() needs one.
template<typename E>
E valueOf(const QMap<E, QString>& table, const QString& name, const char* function)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    qWarning() << function;
    return table.firstKey();
}

template<typename E>
QString nameOf(const QMap<E, QString>& table, E value, const char* function)
{
    // An iterator, unlike value(), tells a missing row from a found one, so that the miss can be
    // logged.
    const auto it = table.constFind(value);
    if (it != table.cend())
        return it.value();
    qWarning() << function;
    return table.first();
}
}

QJsonValue toQJsonValue(S::ZV_OPERATING_MODE value)
{
    return S::opModeToString(value);
}

// A JSON value that is not a string leaves the target as it was, while an unknown string does
// overwrite it, with idle.
void fromQJsonVal(const QJsonValue& json, S::ZV_OPERATING_MODE& value)
{
    if (json.isString())
        value = S::stringToOperatingMode(json.toString());
}

QJsonValue toQJsonValue(S::ZV_USER_WAIT_STATE value)
{
    return S::waitStateToString(value);
}

void fromQJsonVal(const QJsonValue& json, S::ZV_USER_WAIT_STATE& value)
{
    // A number is ignored here, not taken as the enumerator's value: 3 does not become
    // ZV_WAIT_INFO_MSG.
    if (json.isString())
        value = S::stringToWaitState(json.toString());
}

// The clock is read twice, so the two stamps may differ slightly. Both are compared by operator==,
// so two default records made at different moments can be unequal.
KevaruStatus::KevaruStatus()
    : lastLoginDateTime(QDateTime::currentDateTime()), currentDateTime(QDateTime::currentDateTime())
{
}

// Delegates first, so that the stamps and the in-class defaults are set before any key is read.
// Input that is not an object gives just that default record, and a group skipped for the mode or
// state keeps its defaults.
KevaruStatus::KevaruStatus(const QJsonValue& json) : KevaruStatus()
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    // These two must be read before the groups, because the conditions below test them; otherwise
    // the groups would be chosen by the defaults, idle and none.
    readJsonKey(object, "operatingMode", operatingMode);
    readJsonKey(object, "userInputState", userInputState);
    RecordFields::readJson(object, *this, alwaysFields);
    // The name in any mode; the rest only for the mode just read.
    readJsonKey(object, "activeWfgSetupName", activeWfgSetupName);
    if (operatingMode == ZV_MODE_PULSE_ALIGN || operatingMode == ZV_MODE_SEQUENCE)
        RecordFields::readJson(object, *this, wfgFields);
    if (operatingMode == ZV_MODE_PULSE_ALIGN)
        RecordFields::readJson(object, *this, pulseAlignFields);
    if (operatingMode == ZV_MODE_SEQUENCE)
        RecordFields::readJson(object, *this, testFields);
    if (userInputState == ZV_WAIT_FOR_BOOL_REPLY)
        RecordFields::readJson(object, *this, buttonFields);
    if (userInputState == ZV_WAIT_FOR_MULTI_OPTION_REPLY)
        RecordFields::readJson(object, *this, optionFields);
    if (hasMessage(userInputState))
        RecordFields::readJson(object, *this, messageFields);
}

// The conditions mirror those of the JSON constructor and must change together with them. In
// sequence mode with a bool reply awaited, for example, the object holds alwaysFields, wfgFields,
// testFields, buttonFields and messageFields, but no pulseAlignModePulses.
QJsonObject KevaruStatus::toJsonObj() const
{
    QJsonObject object{{QStringLiteral("operatingMode"), toQJsonValue(operatingMode)},
                       {QStringLiteral("userInputState"), toQJsonValue(userInputState)}};
    RecordFields::writeJson(object, *this, alwaysFields);
    if (operatingMode == ZV_MODE_PULSE_ALIGN || operatingMode == ZV_MODE_SEQUENCE)
        RecordFields::writeJson(object, *this, wfgFields);
    if (operatingMode == ZV_MODE_PULSE_ALIGN)
        RecordFields::writeJson(object, *this, pulseAlignFields);
    if (operatingMode == ZV_MODE_SEQUENCE)
        RecordFields::writeJson(object, *this, testFields);
    if (userInputState == ZV_WAIT_FOR_BOOL_REPLY)
        RecordFields::writeJson(object, *this, buttonFields);
    if (userInputState == ZV_WAIT_FOR_MULTI_OPTION_REPLY)
        RecordFields::writeJson(object, *this, optionFields);
    if (hasMessage(userInputState))
        RecordFields::writeJson(object, *this, messageFields);
    return object;
}

// Compares the groups whatever the mode is, unlike the JSON: two idle records that differ only in
// pulseAlignModePulses are unequal although they write the same keys and values.
bool KevaruStatus::operator==(const KevaruStatus& other) const
{
    return operatingMode == other.operatingMode && userInputState == other.userInputState
           && RecordFields::equal(*this, other, messageFields) && RecordFields::equal(*this, other, buttonFields)
           && RecordFields::equal(*this, other, alwaysFields) && RecordFields::equal(*this, other, wfgFields)
           && RecordFields::equal(*this, other, testFields)
           && RecordFields::equal(*this, other, pulseAlignFields);
}

// Judged from the active result, not from operatingMode. Index 0 is port A: its probe must be
// calibrated and have a model, while the other two ports must have empty models.
bool KevaruStatus::ctTestWithSingleProbe() const
{
    return activeTestResult.isCtTestResult() && probes[0].calibrated && !probes[0].getModel().isEmpty()
           && probes[1].getModel().isEmpty() && probes[2].getModel().isEmpty();
}

QString KevaruStatus::opModeToString(ZV_OPERATING_MODE mode)
{
    return nameOf(opModeLut, mode, Q_FUNC_INFO);
}

S::ZV_OPERATING_MODE KevaruStatus::stringToOperatingMode(const QString& name)
{
    return valueOf(opModeLut, name, Q_FUNC_INFO);
}

QString KevaruStatus::waitStateToString(ZV_USER_WAIT_STATE state)
{
    return nameOf(waitStateLut, state, Q_FUNC_INFO);
}

S::ZV_USER_WAIT_STATE KevaruStatus::stringToWaitState(const QString& name)
{
    return valueOf(waitStateLut, name, Q_FUNC_INFO);
}
