/*
 * Moves one legacy calibration point to and from JSON, compares it, and converts it to the 2.0.1
 * point layout.
 */
#include "MetCalPointOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto metCalPointOldFields = std::make_tuple(
    recordField("volts", &MetCalPointOld::volts), recordField("amps", &MetCalPointOld::amps),
    recordField("ampCorr", &MetCalPointOld::ampCorr), recordField("phaseCorr", &MetCalPointOld::phaseCorr));
}

MetCalPointOld::MetCalPointOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metCalPointOldFields);
}

QJsonObject MetCalPointOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metCalPointOldFields);
    return object;
}

MetCalibration_2_0_1::MetCalPoint MetCalPointOld::toMetCalPointNew(bool setVoltageAsX) const
{
    MetCalibration_2_0_1::MetCalPoint point;
    // With volts 120 and amps 5, true gives rmsX 120 and rmsY 5, and false gives rmsX 5 and rmsY
    // 120. Only the axes swap; both corrections are copied as they are.
    point.rmsX = setVoltageAsX ? volts : amps;
    point.rmsY = setVoltageAsX ? amps : volts;
    point.rmsCorr = ampCorr;
    point.phaseCorr = phaseCorr;
    return point;
}

bool MetCalPointOld::operator==(const MetCalPointOld& other) const
{
    return RecordFields::equal(*this, other, metCalPointOldFields);
}
