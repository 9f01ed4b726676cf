#include "Projects/Pazzik/PazzikStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"

#include <tuple>

namespace {
using PS = PazzikStatus;

// Built before main runs and only read afterwards, from any thread.
const EnumNameMap<PS::PZ_OPERATING_MODE> modeNames{
    {PS::PZ_MODE_IDLE, QStringLiteral("idle")},
    {PS::PZ_MODE_LISTENING, QStringLiteral("listening")},
    {PS::PZ_MODE_DRIVE, QStringLiteral("drive")},
    {PS::PZ_MODE_PULSE_ALIGN, QStringLiteral("pulseAlign")},
    {PS::PZ_MODE_SEQUENCE, QStringLiteral("sequence")},
    {PS::PZ_MODE_DISCONNECT, QStringLiteral("disconnect")},
    {PS::PZ_MODE_PLC, QStringLiteral("plc")},
    {PS::PZ_MODE_EXT_CALIBRATION, QStringLiteral("extCalibration")},
    {PS::PZ_MODE_WFG_CALIBRATION, QStringLiteral("wfgCalibration")},
};

const EnumNameMap<PS::PZ_OPERATING_MODE> modeDisplayTexts{
    {PS::PZ_MODE_IDLE, QStringLiteral("Idle")},
    {PS::PZ_MODE_LISTENING, QStringLiteral("Listening")},
    {PS::PZ_MODE_DRIVE, QStringLiteral("Drive")},
    {PS::PZ_MODE_PULSE_ALIGN, QStringLiteral("Pulse Align")},
    {PS::PZ_MODE_SEQUENCE, QStringLiteral("Sequence")},
    {PS::PZ_MODE_DISCONNECT, QStringLiteral("Disconnect")},
    {PS::PZ_MODE_PLC, QStringLiteral("PLC")},
    {PS::PZ_MODE_EXT_CALIBRATION, QStringLiteral("Ext Calibration")},
    {PS::PZ_MODE_WFG_CALIBRATION, QStringLiteral("Wfg Calibration")},
};

const EnumNameMap<PS::PZ_USER_INPUT_STATE> waitStateNames{
    {PS::PZ_WAIT_NONE, QStringLiteral("none")},
    {PS::PZ_WAIT_DELAY, QStringLiteral("delay")},
    {PS::PZ_WAIT_PAUSED, QStringLiteral("paused")},
    {PS::PZ_WAIT_INFO_MSG, QStringLiteral("infoMsg")},
    {PS::PZ_WAIT_ERROR_MSG, QStringLiteral("errorMsg")},
    {PS::PZ_WAIT_FOR_BOOL_REPLY, QStringLiteral("waitForBool")},
    {PS::PZ_WAIT_FOR_INT_REPLY, QStringLiteral("waitForInt")},
    {PS::PZ_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("waitForDouble")},
    {PS::PZ_WAIT_FOR_STRING_REPLY, QStringLiteral("waitForString")},
};

// What a generator unit tells its station, and nothing more.
constexpr auto listeningFields = std::make_tuple(
    recordField("ethernet", &PS::ethernet), recordField("temperatures", &PS::temperatures),
    recordField("activeWfgSetup", &PS::activeWfgSetup), recordField("ludran3Err", &PS::ludran3Err));

constexpr auto commonFields = std::make_tuple(
    recordField("operatingMode", &PS::operatingMode), recordField("userInputState", &PS::userInputState),
    recordField("userInputStateMsg", &PS::userInputStateMsg), recordField("boolReplyButtons", &PS::boolReplyButtons),
    recordField("lastLoginDateTime", &PS::lastLoginDateTime), recordField("currentDateTime", &PS::currentDateTime),
    recordField("unitTooHot", &PS::unitTooHot), recordField("ethernet", &PS::ethernet),
    recordField("ethernet2", &PS::ethernet2), recordField("numJClients", &PS::numJClients),
    recordField("temperatures", &PS::temperatures), recordField("socketMeterStatus", &PS::socketMeterStatus),
    recordField("remoteControlled", &PS::remoteControlled), recordField("longitude", &PS::longitude),
    recordField("latitude", &PS::latitude), recordField("flashDriveAvailable", &PS::flashDriveAvailable),
    recordField("meterForm", &PS::meterForm), recordField("meterInfos", &PS::meterInfos),
    recordField("activeService", &PS::activeService), recordField("activeWfgSetupName", &PS::activeWfgSetupName),
    recordField("activeWfgSetup", &PS::activeWfgSetup), recordField("avgChanResults", &PS::avgChanResults),
    recordField("avgPowerResults", &PS::avgPowerResults), recordField("resultsSaved", &PS::resultsSaved));

constexpr auto pulseAlignFields = std::make_tuple(recordField("pulseAlignModePulses", &PS::pulseAlignModePulses));
constexpr auto sequenceFields = std::make_tuple(recordField("activeTestSetup", &PS::activeTestSetup),
                                                recordField("activeTestResults", &PS::activeTestResults),
                                                recordField("numTestsInSequence", &PS::numTestsInSequence));
constexpr auto disconnectFields = std::make_tuple(
    recordField("disconnectModeCurrent", &PS::disconnectModeCurrent),
    recordField("disconnectModeBackVoltageEnabled", &PS::disconnectModeBackVoltageEnabled));
constexpr auto plcFields = std::make_tuple(recordField("plcModeVoltage", &PS::plcModeVoltage),
                                           recordField("plcModeCurrent", &PS::plcModeCurrent));

// Every member in declaration order: reading takes any key present whatever
// the mode, and equality leaves nothing out.
constexpr auto allFields = std::tuple_cat(
    std::make_tuple(recordField("operatingMode", &PS::operatingMode),
                    recordField("userInputState", &PS::userInputState),
                    recordField("userInputStateMsg", &PS::userInputStateMsg),
                    recordField("boolReplyButtons", &PS::boolReplyButtons),
                    recordField("lastLoginDateTime", &PS::lastLoginDateTime),
                    recordField("currentDateTime", &PS::currentDateTime), recordField("unitTooHot", &PS::unitTooHot),
                    recordField("ethernet", &PS::ethernet), recordField("ethernet2", &PS::ethernet2),
                    recordField("numJClients", &PS::numJClients), recordField("temperatures", &PS::temperatures),
                    recordField("socketMeterStatus", &PS::socketMeterStatus),
                    recordField("remoteControlled", &PS::remoteControlled), recordField("longitude", &PS::longitude),
                    recordField("latitude", &PS::latitude),
                    recordField("flashDriveAvailable", &PS::flashDriveAvailable),
                    recordField("meterForm", &PS::meterForm), recordField("meterInfos", &PS::meterInfos),
                    recordField("activeService", &PS::activeService),
                    recordField("activeWfgSetupName", &PS::activeWfgSetupName),
                    recordField("activeWfgSetup", &PS::activeWfgSetup)),
    sequenceFields,
    std::make_tuple(recordField("avgChanResults", &PS::avgChanResults),
                    recordField("avgPowerResults", &PS::avgPowerResults),
                    recordField("resultsSaved", &PS::resultsSaved)),
    std::make_tuple(recordField("numTestsInSequence", &PS::numTestsInSequence)), pulseAlignFields,
    disconnectFields, plcFields, std::make_tuple(recordField("ludran3Err", &PS::ludran3Err)));

constexpr auto neverWrittenFields = std::make_tuple(
    recordField("sequence", &PS::sequence), recordField("meterSequenceResults", &PS::meterSequenceResults),
    recordField("metResultsFd", &PS::metResultsFd), recordField("metResultsTd", &PS::metResultsTd));

bool anySetupCurrent(const WfgSetup& setup)
{
    return setup.rmsIa != 0.0 || setup.rmsIb != 0.0 || setup.rmsIc != 0.0;
}
}

QJsonValue toQJsonValue(PS::PZ_OPERATING_MODE value)
{
    return modeNames.toJson(value, PS::PZ_MODE_IDLE);
}

void fromQJsonVal(const QJsonValue& json, PS::PZ_OPERATING_MODE& value)
{
    modeNames.fromJson(json, value, PS::PZ_MODE_IDLE);
}

QJsonValue toQJsonValue(PS::PZ_USER_INPUT_STATE value)
{
    return waitStateNames.toJson(value, PS::PZ_WAIT_NONE);
}

void fromQJsonVal(const QJsonValue& json, PS::PZ_USER_INPUT_STATE& value)
{
    waitStateNames.fromJson(json, value, PS::PZ_WAIT_NONE);
}

const QMap<PS::PZ_OPERATING_MODE, QString>& PazzikStatus::opModeValMap()
{
    static const QMap<PZ_OPERATING_MODE, QString> map = [] {
        QMap<PZ_OPERATING_MODE, QString> names;
        for (PZ_OPERATING_MODE mode : modeNames.values())
            names.insert(mode, modeNames.name(mode, PZ_MODE_IDLE));
        return names;
    }();
    return map;
}

const QMap<PS::PZ_USER_INPUT_STATE, QString>& PazzikStatus::userInputStateValMap()
{
    static const QMap<PZ_USER_INPUT_STATE, QString> map = [] {
        QMap<PZ_USER_INPUT_STATE, QString> names;
        for (PZ_USER_INPUT_STATE state : waitStateNames.values())
            names.insert(state, waitStateNames.name(state, PZ_WAIT_NONE));
        return names;
    }();
    return map;
}

PazzikStatus::PazzikStatus()
    : lastLoginDateTime(QDateTime::currentDateTime()), currentDateTime(lastLoginDateTime)
{
}

PazzikStatus::PazzikStatus(const QJsonValue& json) : PazzikStatus()
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, allFields);
}

QJsonObject PazzikStatus::toJsonObj() const
{
    QJsonObject object;
    if (operatingMode == PZ_MODE_LISTENING) {
        RecordFields::writeJson(object, *this, listeningFields);
        return object;
    }
    RecordFields::writeJson(object, *this, commonFields);
    switch (operatingMode) {
    case PZ_MODE_PULSE_ALIGN:
        RecordFields::writeJson(object, *this, pulseAlignFields);
        break;
    case PZ_MODE_SEQUENCE:
        RecordFields::writeJson(object, *this, sequenceFields);
        break;
    case PZ_MODE_DISCONNECT:
        RecordFields::writeJson(object, *this, disconnectFields);
        break;
    case PZ_MODE_PLC:
        RecordFields::writeJson(object, *this, plcFields);
        break;
    default:
        break;
    }
    return object;
}

bool PazzikStatus::isVoltageOn() const
{
    return operatingMode >= PZ_MODE_DRIVE && operatingMode <= PZ_MODE_WFG_CALIBRATION;
}

bool PazzikStatus::isLoadOn() const
{
    switch (operatingMode) {
    case PZ_MODE_DRIVE:
    case PZ_MODE_PULSE_ALIGN:
    case PZ_MODE_SEQUENCE:
    case PZ_MODE_EXT_CALIBRATION:
    case PZ_MODE_WFG_CALIBRATION:
        return anySetupCurrent(activeWfgSetup);
    case PZ_MODE_PLC:
        return plcModeCurrent != 0.0;
    case PZ_MODE_DISCONNECT:
        return disconnectModeCurrent != 0.0;
    default:
        return false;
    }
}

QString PazzikStatus::getOperatingModePrettyPrint() const
{
    return modeDisplayTexts.name(operatingMode, QString());
}

bool PazzikStatus::operator==(const PazzikStatus& other) const
{
    return RecordFields::equal(*this, other, allFields) && RecordFields::equal(*this, other, neverWrittenFields);
}
