/*
 * Gives the system status its JSON form, whole or as one of six views, and maps its two enums to
 * names. Each view is a tuple of key and member pairs; the whole-object reader and writer walk all
 * six, while each view method writes just one into a fresh object. The same tuples serve reading
 * and writing, so the two directions keep the same keys. Members listed in no view, such as the
 * sequence and the metrology results, return to their defaults in a round trip through JSON.
 */
#include "Projects/Dromil/DromilStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"

#include <tuple>

namespace {
using DS = DromilStatus;

// Built before main runs and only read afterwards, from any thread.
const EnumNameMap<DS::EV_OPERATING_MODE> dromilModeNames{
    {DS::EV_MODE_IDLE, QStringLiteral("idle")},
    {DS::EV_MODE_POWER_SAVE, QStringLiteral("powerSave")},
    {DS::EV_MODE_SEQUENCE, QStringLiteral("sequence")},
    {DS::EV_MODE_EXT_CALIBRATION, QStringLiteral("extCalibration")},
    {DS::EV_MODE_DORNEL7_CALIBRATION, QStringLiteral("dornel7Calibration")},
};

// A new enumerator needs a row here; without one it is written as "none", and a receiver would
// take the core to be waiting for nothing.
const EnumNameMap<DS::EV_USER_INPUT_STATE> dromilWaitStateNames{
    {DS::EV_WAIT_NONE, QStringLiteral("none")},
    {DS::EV_WAIT_DELAY, QStringLiteral("delay")},
    {DS::EV_WAIT_PAUSED, QStringLiteral("paused")},
    {DS::EV_WAIT_INFO_MSG, QStringLiteral("infoMsg")},
    {DS::EV_WAIT_ERROR_MSG, QStringLiteral("errorMsg")},
    {DS::EV_WAIT_FOR_BOOL_REPLY, QStringLiteral("waitForBool")},
    {DS::EV_WAIT_FOR_INT_REPLY, QStringLiteral("waitForInt")},
    {DS::EV_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("waitForDouble")},
    {DS::EV_WAIT_FOR_STRING_REPLY, QStringLiteral("waitForString")},
    {DS::EV_WAIT_FOR_TEST_RESULT_REPLY, QStringLiteral("waitForTestResult")},
    {DS::EV_WAIT_FOR_TEST_VEHICLE_REPLY, QStringLiteral("waitForTestVehicle")},
};

// The six views; together they are the full object, each key once.
constexpr auto dromilDeviceStatusFields = std::make_tuple(
    recordField("operatingMode", &DS::operatingMode), recordField("userInputState", &DS::userInputState),
    recordField("userInputStateMsg", &DS::userInputStateMsg), recordField("boolReplyButtons", &DS::boolReplyButtons),
    recordField("lastLoginDateTime", &DS::lastLoginDateTime), recordField("currentDateTime", &DS::currentDateTime),
    recordField("longitude", &DS::longitude), recordField("latitude", &DS::latitude),
    recordField("battery", &DS::battery), recordField("ethernet", &DS::ethernet),
    recordField("numOfJClients", &DS::numOfJClients), recordField("temperatures", &DS::temperatures),
    recordField("unitTooHot", &DS::unitTooHot), recordField("unitLowBat", &DS::unitLowBat),
    recordField("flashDriveAvailable", &DS::flashDriveAvailable));
constexpr auto dromilGfciStatusFields = std::make_tuple(recordField("gfciStatus", &DS::gfciStatus),
                                                        recordField("evseState", &DS::evseState),
                                                        recordField("proxStatus", &DS::proxStatus));
constexpr auto dromilDornel7StatusFields = std::make_tuple(recordField("dornel7Status", &DS::dornel7Status),
                                                           recordField("dornel7TempCalData", &DS::dornel7TempCalData));
// A tuple even for a single field, so that the shared helpers accept it like the larger views.
constexpr auto dromilDornel5StatusFields = std::make_tuple(recordField("dornel5Status", &DS::dornel5Status));
constexpr auto dromilMitmStatusFields = std::make_tuple(recordField("mitmStatus", &DS::mitmStatus));
constexpr auto dromilTestStatusFields = std::make_tuple(
    recordField("chargerInfo", &DS::chargerInfo), recordField("portInfo", &DS::portInfo),
    recordField("activeTestSetup", &DS::activeTestSetup), recordField("activeTestResult", &DS::activeTestResult),
    recordField("avgChanResults", &DS::avgChanResults), recordField("avgPowerResults", &DS::avgPowerResults),
    recordField("lastUnitPriceUsed", &DS::lastUnitPriceUsed), recordField("lastMitmCarInfo", &DS::lastMitmCarInfo),
    recordField("resultsSaved", &DS::resultsSaved));

// The list that the full reader and writer walk; a new view has to be added here as well as given
// its own method. All views land in one flat object, so a key used in two of them would be
// overwritten by the later one.
const auto dromilStatusViews = std::make_tuple(dromilDeviceStatusFields, dromilGfciStatusFields,
                                               dromilDornel7StatusFields, dromilDornel5StatusFields,
                                               dromilMitmStatusFields, dromilTestStatusFields);

// A template because each view tuple has a type of its own.
template<typename Fields>
QJsonObject dromilStatusView(const DS& status, const Fields& fields)
{
    QJsonObject object;
    RecordFields::writeJson(object, status, fields);
    return object;
}
}

// The JSON form carries the name, not the number, so changing an enumerator's value leaves the
// format alone while changing its string does not. The function sits in the namespace that
// encloses DromilStatus, where argument-dependent lookup finds it from template code.
QJsonValue toQJsonValue(DS::EV_OPERATING_MODE value)
{
    return dromilModeNames.toJson(value, DS::EV_MODE_IDLE);
}

void fromQJsonVal(const QJsonValue& json, DS::EV_OPERATING_MODE& value)
{
    dromilModeNames.fromJson(json, value, DS::EV_MODE_IDLE);
}

QJsonValue toQJsonValue(DS::EV_USER_INPUT_STATE value)
{
    return dromilWaitStateNames.toJson(value, DS::EV_WAIT_NONE);
}

void fromQJsonVal(const QJsonValue& json, DS::EV_USER_INPUT_STATE& value)
{
    dromilWaitStateNames.fromJson(json, value, DS::EV_WAIT_NONE);
}

// Uses the same table and fallback as the JSON form, so the text matches what a JSON client
// receives: EV_MODE_POWER_SAVE gives "powerSave" in both.
QString DromilStatus::operatingModeName(EV_OPERATING_MODE mode)
{
    return dromilModeNames.name(mode, EV_MODE_IDLE);
}

QString DromilStatus::userInputStateName(EV_USER_INPUT_STATE state)
{
    return dromilWaitStateNames.name(state, EV_WAIT_NONE);
}

// The clock is read once, so both times start out equal. Members are initialised in the order the
// class declares them, so lastLoginDateTime must stay declared before currentDateTime, or the copy
// would read an object not yet constructed.
DromilStatus::DromilStatus()
    : lastLoginDateTime(QDateTime::currentDateTime()), currentDateTime(lastLoginDateTime)
{
}

// Delegating first sets both times to now, which is what they keep when the JSON has no such keys.
// A single view can be read as well: the object from toMitmStatusObj fills mitmStatus and leaves
// the rest at defaults, so the result is a new status and not an update of an earlier one.
DromilStatus::DromilStatus(const QJsonValue& json) : DromilStatus()
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    // The fold over the comma operator calls readJson once per view, in tuple order, each time on
    // the same source object.
    std::apply([&](const auto&... view) { (RecordFields::readJson(object, *this, view), ...); }, dromilStatusViews);
}

QJsonObject DromilStatus::toJsonObj() const
{
    QJsonObject object;
    // Each call adds its view's keys to the one object, so the result is flat and not grouped by
    // view.
    std::apply([&](const auto&... view) { (RecordFields::writeJson(object, *this, view), ...); }, dromilStatusViews);
    return object;
}

QJsonObject DromilStatus::toDeviceStatusObj() const { return dromilStatusView(*this, dromilDeviceStatusFields); }
QJsonObject DromilStatus::toGfciStatusObj() const { return dromilStatusView(*this, dromilGfciStatusFields); }
QJsonObject DromilStatus::toDornel7StatusObj() const { return dromilStatusView(*this, dromilDornel7StatusFields); }
QJsonObject DromilStatus::toDornel5StatusObj() const { return dromilStatusView(*this, dromilDornel5StatusFields); }
QJsonObject DromilStatus::toMitmStatusObj() const { return dromilStatusView(*this, dromilMitmStatusFields); }
QJsonObject DromilStatus::toTestStatusObj() const { return dromilStatusView(*this, dromilTestStatusFields); }
