#include "MetTempCorOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto fields =
    std::make_tuple(recordField("temp", &MetTempCorOld::temp), recordField("ampCorr", &MetTempCorOld::ampCorr),
                    recordField("phaseCorr", &MetTempCorOld::phaseCorr));
}

MetTempCorOld::MetTempCorOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetTempCorOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

MetCalibration_2_0_1::MetTempCor MetTempCorOld::toMetTempCorNew() const
{
    MetCalibration_2_0_1::MetTempCor point;
    point.temp = temp;
    point.rmsCorr = ampCorr;
    point.phaseCorr = phaseCorr;
    return point;
}

bool MetTempCorOld::operator==(const MetTempCorOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
