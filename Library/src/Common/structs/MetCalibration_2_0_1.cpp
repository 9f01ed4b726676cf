/*
 * Reads, upgrades, checks, compares and writes calibration records of the 2.0.1r layout. The
 * record, its channels and their points each have a constructor from JSON; points go through field
 * tables, the larger types read key by key. Once the outer constructor has read its keys, a record
 * marked 2.0.0r has its signs flipped and is relabelled 2.0.1r. The constructors report no errors,
 * so validation is a separate step for the caller, and MetCalibration_3_0_0 runs it before it
 * converts a record.
 */
#include "MetCalibration_2_0_1.h"

#include "Common/structs/MetCalChecks.h"
#include "Common/structs/jsonable/DoubleFields.h"
#include "Common/structs/jsonable/JsonIntEnum.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <cmath>

using OldCal = MetCalibration_2_0_1;

QJsonValue toQJsonValue(OldCal::ChannelType value)
{
    return JsonIntEnum::toJson(value);
}

void fromQJsonVal(const QJsonValue& json, OldCal::ChannelType& value)
{
    JsonIntEnum::fromJson(json, value);
}

namespace {
// This one table drives reading, writing and comparing, so a field added here takes part in all
// three and a field without a row takes part in none.
const DoubleField<OldCal::MetCalPoint> pointFields[] = {
    {QLatin1String("rmsX"), &OldCal::MetCalPoint::rmsX},
    {QLatin1String("rmsY"), &OldCal::MetCalPoint::rmsY},
    {QLatin1String("rmsCorr"), &OldCal::MetCalPoint::rmsCorr},
    {QLatin1String("phaseCorr"), &OldCal::MetCalPoint::phaseCorr},
};

const DoubleField<OldCal::MetTempCor> tempFields[] = {
    {QLatin1String("temp"), &OldCal::MetTempCor::temp},
    {QLatin1String("rmsCorr"), &OldCal::MetTempCor::rmsCorr},
    {QLatin1String("phaseCorr"), &OldCal::MetTempCor::phaseCorr},
};

// Used only by isValid. The key is there for the error message, while reading and writing name
// these fields separately.
const DoubleField<OldCal::MetChanCalibration> finiteChannelFields[] = {
    {QLatin1String("engCallFactor"), &OldCal::MetChanCalibration::engCallFactor},
    {QLatin1String("phaseCorr"), &OldCal::MetChanCalibration::phaseCorr},
    {QLatin1String("offsetCorr"), &OldCal::MetChanCalibration::offsetCorr},
};
}

// ---- MetCalPoint, MetTempCor ------------------------------------------------

OldCal::MetCalPoint::MetCalPoint(const QJsonValue& json)
{
    // toObject() gives an empty object for JSON of any other type, so no type check is needed
    // before the table looks up its keys.
    DoubleFields::read(json.toObject(), *this, pointFields);
}

QJsonObject OldCal::MetCalPoint::toJsonObj() const
{
    return DoubleFields::toObject(*this, pointFields);
}

bool OldCal::MetCalPoint::operator==(const MetCalPoint& other) const
{
    return DoubleFields::equal(*this, other, pointFields);
}

OldCal::MetTempCor::MetTempCor(const QJsonValue& json)
{
    DoubleFields::read(json.toObject(), *this, tempFields);
}

QJsonObject OldCal::MetTempCor::toJsonObj() const
{
    return DoubleFields::toObject(*this, tempFields);
}

bool OldCal::MetTempCor::operator==(const MetTempCor& other) const
{
    return DoubleFields::equal(*this, other, tempFields);
}

// ---- MetChanCalibration -----------------------------------------------------

OldCal::MetChanCalibration::MetChanCalibration(const QJsonValue& json)
{
    // JSON of another type leaves the member defaults: an unknown channel with gain 1.0 and no
    // correction points.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readJsonKey(object, "chanType", chanType);
    readJsonKey(object, "_chanIndex", _chanIndex);
    readJsonKey(object, "engCallFactor", engCallFactor);
    readJsonKey(object, "phaseCorr", phaseCorr);
    readJsonKey(object, "offsetCorr", offsetCorr);
    readJsonKey(object, "calPtsChan", calPtsChan);
    readJsonKey(object, "calPts", calPts);
    readJsonKey(object, "adcTempPts", adcTempPts);
    readJsonKey(object, "ctTempPts", ctTempPts);
    readJsonKey(object, "seriesResistance", seriesResistance);
}

QJsonObject OldCal::MetChanCalibration::toJsonObj() const
{
    // These keys are spelled out a second time in the JSON constructor. A key changed on one side
    // only would no longer survive a save and reload.
    return QJsonObject{
        {QLatin1String("chanType"), toQJsonValue(chanType)},
        {QLatin1String("_chanIndex"), toQJsonValue(_chanIndex)},
        {QLatin1String("engCallFactor"), toQJsonValue(engCallFactor)},
        {QLatin1String("phaseCorr"), toQJsonValue(phaseCorr)},
        {QLatin1String("offsetCorr"), toQJsonValue(offsetCorr)},
        {QLatin1String("calPtsChan"), toQJsonValue(calPtsChan)},
        {QLatin1String("calPts"), toQJsonValue(calPts)},
        {QLatin1String("adcTempPts"), toQJsonValue(adcTempPts)},
        {QLatin1String("ctTempPts"), toQJsonValue(ctTempPts)},
        {QLatin1String("seriesResistance"), toQJsonValue(seriesResistance)},
    };
}

ErrorCodeString OldCal::MetChanCalibration::isValid() const
{
    // The enum has a fixed unsigned base type, so it can hold numbers that have no name. One upper
    // bound is enough: 4 passes, 5 and above fail, and there are no negative values to test.
    if (static_cast<quint32>(chanType) > MetAdmittanceChannel)
        return MetCalChecks::badData(QStringLiteral("Invalid channel type for channel %1").arg(_chanIndex));
    for (const auto& field : finiteChannelFields) {
        // isfinite turns down NaN and both infinities. A NaN phaseCorr on channel 2 gives "Invalid
        // phaseCorr for channel 2".
        if (!std::isfinite(this->*field.member))
            return MetCalChecks::badData(QStringLiteral("Invalid %1 for channel %2").arg(field.key).arg(_chanIndex));
    }
    // Empty grids and temperature lists pass, so a channel without correction points is valid. The
    // shared checks do not look at calPtsChan; its range is tested by
    // MetCalibration_3_0_0::isValid after conversion.
    return MetCalChecks::checkCorrections(calPts, adcTempPts, ctTempPts, _chanIndex);
}

bool OldCal::MetChanCalibration::operator==(const MetChanCalibration& other) const
{
    return chanType == other.chanType && JsonConvert::sameDouble(engCallFactor, other.engCallFactor)
           && JsonConvert::sameDouble(phaseCorr, other.phaseCorr)
           && JsonConvert::sameDouble(offsetCorr, other.offsetCorr) && calPts == other.calPts
           && adcTempPts == other.adcTempPts && ctTempPts == other.ctTempPts
           && JsonConvert::sameDouble(seriesResistance, other.seriesResistance);
}

// ---- MetCalibration_2_0_1 ---------------------------------------------------

MetCalibration_2_0_1::MetCalibration_2_0_1(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readJsonKey(object, "rev", rev);
    readJsonKey(object, "calDate", calDate);
    readJsonKey(object, "technician", technician);
    readJsonKey(object, "model", model);
    readJsonKey(object, "serialNo", serialNo);
    readJsonKey(object, "standardModel", standardModel);
    readJsonKey(object, "standardSerialNo", standardSerialNo);
    readJsonKey(object, "chan", chan);
    readJsonKey(object, "calibratedFrequency", calibratedFrequency);
    readJsonKey(object, "calibratedWithMeteringPhasors", calibratedWithMeteringPhasors);
    // This has to come after chan is read, because the upgrade negates values already held in the
    // channels. Run earlier, it would find no channels and the old signs would stay.
    if (rev == Version(2, 0, 0, 'r'))
        upgradeFrom_2_0_0();
}

// Revision 2.0.0r stored phase corrections and offsets with the opposite sign.
// Gains, series resistances and temperature points were already right.
void MetCalibration_2_0_1::upgradeFrom_2_0_0()
{
    // The new label keeps the flip from happening twice: a record saved after the upgrade says
    // 2.0.1r and is read back as it stands. It also lets the revision test in isValid pass.
    rev = layoutRev();
    for (MetChanCalibration& channel : chan) {
        // A stored phaseCorr of 0.25 becomes -0.25, and an offsetCorr of -12 becomes 12.
        channel.phaseCorr = -channel.phaseCorr;
        channel.offsetCorr = -channel.offsetCorr;
        // Grid points carry their own phase correction and need the same flip. Their rmsCorr is a
        // gain and keeps its value, as do the rmsX and rmsY axes, which must stay ascending.
        for (QVector<MetCalPoint>& row : channel.calPts) {
            for (MetCalPoint& point : row)
                point.phaseCorr = -point.phaseCorr;
        }
    }
}

QJsonObject MetCalibration_2_0_1::toJsonObj() const
{
    return QJsonObject{
        {QLatin1String("rev"), toQJsonValue(rev)},
        {QLatin1String("calDate"), toQJsonValue(calDate)},
        {QLatin1String("technician"), toQJsonValue(technician)},
        {QLatin1String("model"), toQJsonValue(model)},
        {QLatin1String("serialNo"), toQJsonValue(serialNo)},
        {QLatin1String("standardModel"), toQJsonValue(standardModel)},
        {QLatin1String("standardSerialNo"), toQJsonValue(standardSerialNo)},
        {QLatin1String("chan"), toQJsonValue(chan)},
        {QLatin1String("calibratedFrequency"), toQJsonValue(calibratedFrequency)},
        {QLatin1String("calibratedWithMeteringPhasors"), toQJsonValue(calibratedWithMeteringPhasors)},
    };
}

ErrorCodeString MetCalibration_2_0_1::isValid() const
{
    // A record read as 2.0.0r already carries 2.0.1r here, so this turns down only records of
    // other revisions.
    if (rev != layoutRev())
        return MetCalChecks::badData(QStringLiteral("Structure rev does not match"));
    // The first failing channel decides the result and later ones are not looked at. A record
    // without channels passes.
    for (const MetChanCalibration& channel : chan) {
        const ErrorCodeString result = channel.isValid();
        if (result.errorCode != ERR_NONE)
            return result;
    }
    return ErrorCodeString();
}

bool MetCalibration_2_0_1::operator==(const MetCalibration_2_0_1& other) const
{
    // Channels are compared in order, so the same channels in another sequence make two records
    // differ.
    return rev == other.rev && calDate == other.calDate && technician == other.technician
           && model == other.model && serialNo == other.serialNo && standardModel == other.standardModel
           && standardSerialNo == other.standardSerialNo && chan == other.chan
           && JsonConvert::sameDouble(calibratedFrequency, other.calibratedFrequency)
           && calibratedWithMeteringPhasors == other.calibratedWithMeteringPhasors;
}
