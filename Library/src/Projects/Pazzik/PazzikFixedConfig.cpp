#include "Projects/Pazzik/PazzikFixedConfig.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
using PF = PazzikFixedConfig;

constexpr auto pazzikFixedConfigFields = std::make_tuple(
    recordField("mainBoardSoftwareRev", &PF::mainBoardSoftwareRev),
    recordField("mainBoardLinuxRev", &PF::mainBoardLinuxRev), recordField("mainBoardFpgaRev", &PF::mainBoardFpgaRev),
    recordField("mainBoardFpgaName", &PF::mainBoardFpgaName),
    recordField("mainBoardFpgaNameRev", &PF::mainBoardFpgaNameRev),
    recordField("hasLudran3Board", &PF::hasLudran3Board),
    recordField("ludran3BoardSoftwareRev", &PF::ludran3BoardSoftwareRev),
    recordField("ludran3BoardLinuxRev", &PF::ludran3BoardLinuxRev),
    recordField("ludran3BoardFpgaRev", &PF::ludran3BoardFpgaRev),
    recordField("ludran3BoardFpgaName", &PF::ludran3BoardFpgaName),
    recordField("ludran3BoardFpgaNameRev", &PF::ludran3BoardFpgaNameRev),
    recordField("numExpectedSockets", &PF::numExpectedSockets), recordField("numExpectedVrms", &PF::numExpectedVrms),
    recordField("foundVrms", &PF::foundVrms), recordField("vrmMcDeviceInfos", &PF::vrmMcDeviceInfos),
    recordField("hasXfrmBoard", &PF::hasXfrmBoard), recordField("xfrmMcDeviceInfo", &PF::xfrmMcDeviceInfo),
    recordField("auxSource", &PF::auxSource), recordField("applicableMeterForms", &PF::applicableMeterForms),
    recordField("applicableDisconnectForms", &PF::applicableDisconnectForms),
    recordField("applicablePlcForms", &PF::applicablePlcForms), recordField("thermalCutoff", &PF::thermalCutoff),
    recordField("thermalRestore", &PF::thermalRestore), recordField("isMetCalibrated", &PF::isMetCalibrated),
    recordField("isWfgCalibrated", &PF::isWfgCalibrated), recordField("deviceModel", &PF::deviceModel),
    recordField("deviceSerial", &PF::deviceSerial), recordField("deviceCalDate", &PF::deviceCalDate),
    recordField("dbSchemaRev", &PF::dbSchemaRev), recordField("buildDate", &PF::buildDate),
    recordField("buildTime", &PF::buildTime));
}

PazzikFixedConfig::PazzikFixedConfig(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, pazzikFixedConfigFields);
}

QJsonObject PazzikFixedConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, pazzikFixedConfigFields);
    return object;
}

bool PazzikFixedConfig::operator==(const PazzikFixedConfig& other) const
{
    return RecordFields::equal(*this, other, pazzikFixedConfigFields);
}
