/*
 * Reads, writes and compares a whole legacy calibration, and converts it in two steps: the
 * channels are first converted one by one into a 2.0.1 record, from which the 3.0.0 record is then
 * built.
 */
#include "MetCalibrationOld.h"

#include "Common/structs/MetCalibration_2_0_1.h"
#include "Common/structs/db/RecordFields.h"

namespace {
using C = MetCalibrationOld;
// In the order equality compares them.
constexpr auto metCalibrationOldFields = std::make_tuple(
    recordField("acqStruc", &C::acqStruc), recordField("calDate", &C::calDate), recordField("model", &C::model),
    recordField("serialNo", &C::serialNo), recordField("pulseTC", &C::pulseTC),
    recordField("pulseConstant", &C::pulseConstant), recordField("chan", &C::chan));

// The admittance input's legacy gain is referred to a band 1.0625 times
// wider: its root divides the factor.
constexpr double admittanceBandRoot = 1.0307764064044151;
// The last of the ten channels, counted from 0.
constexpr int admittanceChannel = 9;
}

MetCalibrationOld::MetCalibrationOld(const QJsonValue& jsonVal)
{
    RecordFields::readJson(jsonVal.toObject(), *this, metCalibrationOldFields);
}

QJsonObject MetCalibrationOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metCalibrationOldFields);
    return object;
}

bool MetCalibrationOld::operator==(const MetCalibrationOld& other) const
{
    return RecordFields::equal(*this, other, metCalibrationOldFields);
}

MetCalibration_3_0_0 MetCalibrationOld::toMetCalibrationNew() const
{
    MetCalibration_2_0_1 previous;
    previous.calDate = calDate;
    // The legacy layout has no technician or standard fields, so fixed texts fill them.
    previous.technician = QStringLiteral("ORVANE");
    previous.model = model;
    previous.serialNo = serialNo;
    previous.standardModel = QStringLiteral("Fluke");
    previous.standardSerialNo = QStringLiteral("Unknown");
    for (qint32 index = 0; index < numChannels; ++index)
        previous.chan.append(chan[index].toMetChanCalibrationNew(index));
    // Must follow the loop, which creates this entry, and precede the 3.0.0 conversion, which
    // takes the record as it stands. The root squared is 1.0625, so a factor of 1 becomes about
    // 0.9701.
    previous.chan[admittanceChannel].engCallFactor /= admittanceBandRoot;
    return MetCalibration_3_0_0(previous);
}
