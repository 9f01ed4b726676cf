/*
 * Reads calibration JSON of the current or an older layout into one 3.0.0r record, and checks,
 * compares and writes that record. The revision text picks the path: a match is read key by key,
 * anything else goes through MetCalibration_2_0_1 and is converted channel by channel. Conversion
 * happens only if the older record passes its own check; otherwise the result is made to fail
 * isValid. Callers therefore learn of a failed conversion from isValid, which isFullyCalibrated
 * also runs before it looks at the gains.
 */
#include "MetCalibration_3_0_0.h"

#include "Common/structs/MetCalChecks.h"
#include "Common/structs/MetCalibration_2_0_1.h"
#include "Common/structs/jsonable/DoubleFields.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <cmath>

using Cal = MetCalibration_3_0_0;

// These names are the stored form of the type, so changing one makes existing files read as
// unknown. The extern declaration in the header gives this const object external linkage; without
// it the object would be private to this source file.
const EnumNameMap<Cal::ChannelType> MetCal_3_0_0_chanTypeMap = {
    {Cal::MetUnknownChannel, QStringLiteral("unknown")},
    {Cal::MetVoltageChannel, QStringLiteral("voltage")},
    {Cal::MetCurrentChannel, QStringLiteral("current")},
    {Cal::MetProbeChannel, QStringLiteral("probe")},
    {Cal::MetAdmittanceChannel, QStringLiteral("admittance")},
};

QJsonValue toQJsonValue(Cal::ChannelType value)
{
    return MetCal_3_0_0_chanTypeMap.toJson(value, Cal::MetUnknownChannel);
}

void fromQJsonVal(const QJsonValue& json, Cal::ChannelType& value)
{
    // A name missing from the map becomes MetUnknownChannel, which isValid accepts, so a
    // misspelled type does not make a record invalid.
    MetCal_3_0_0_chanTypeMap.fromJson(json, value, Cal::MetUnknownChannel);
}

namespace {
// Reading, writing and comparing share this table. The older key "rmsCorr" is left out on purpose
// of the format: points are written with "amplCorr" only.
const DoubleField<Cal::MetCalPoint> metCalibration300PointFields[] = {
    {QLatin1String("rmsX"), &Cal::MetCalPoint::rmsX},
    {QLatin1String("rmsY"), &Cal::MetCalPoint::rmsY},
    {QLatin1String("amplCorr"), &Cal::MetCalPoint::amplCorr},
    {QLatin1String("phaseCorr"), &Cal::MetCalPoint::phaseCorr},
};

const DoubleField<Cal::MetTempCor> metCalibration300TempFields[] = {
    {QLatin1String("temp"), &Cal::MetTempCor::temp},
    {QLatin1String("amplCorr"), &Cal::MetTempCor::amplCorr},
    {QLatin1String("phaseCorr"), &Cal::MetTempCor::phaseCorr},
};

// With a count of 4, indices 0 to 3 pass while -1 and 4 fail. With a count of 0 nothing passes.
bool isChannelIndex(qint32 index, int count)
{
    return index >= 0 && index < count;
}

// Order and values are kept, so a list that passed the older temperature check passes the current
// one too. Only rmsCorr changes its name, to amplCorr.
QVector<Cal::MetTempCor> convertTemperatures(const QVector<MetCalibration_2_0_1::MetTempCor>& older)
{
    QVector<Cal::MetTempCor> converted;
    converted.reserve(older.size());
    for (const auto& point : older) {
        Cal::MetTempCor target;
        target.temp = point.temp;
        target.amplCorr = point.rmsCorr;
        target.phaseCorr = point.phaseCorr;
        converted.append(target);
    }
    return converted;
}

// Offset and gain become one polynomial that gives every sample the same value:
// engCoef[0] + engCoef[1] * code == (code + offsetCorr) * engCallFactor.
Cal::MetChanCalibration convertChannel(const MetCalibration_2_0_1::MetChanCalibration& source)
{
    Cal::MetChanCalibration target;
    // The cast works because both enums give the same numbers to the same types. The converting
    // constructor has already turned down values above 4.
    target.chanType = static_cast<Cal::ChannelType>(source.chanType);
    target._chanIndex = source._chanIndex;
    // The older offset is in ADC codes and the new one in engineering units, hence the
    // multiplication. With offsetCorr 5 and engCallFactor 2 the coefficients are 10 and 2; code
    // 100 then gives 10 + 2 * 100 = 210, the same as (100 + 5) * 2.
    target.engCoef[0] = source.offsetCorr * source.engCallFactor;
    target.engCoef[1] = source.engCallFactor;
    target.phaseCorr = source.phaseCorr;
    target.calPtsChan = source.calPtsChan;
    target.pwlPts.reserve(source.calPts.size());
    // Rows and columns keep their order and size, so the grid stays rectangular and ascending as
    // the older check found it.
    for (const auto& sourceRow : source.calPts) {
        QVector<Cal::MetCalPoint> row;
        row.reserve(sourceRow.size());
        for (const auto& point : sourceRow) {
            Cal::MetCalPoint converted;
            converted.rmsX = point.rmsX;
            converted.rmsY = point.rmsY;
            converted.amplCorr = point.rmsCorr;
            converted.phaseCorr = point.phaseCorr;
            row.append(converted);
        }
        target.pwlPts.append(row);
    }
    target.adcTempPts = convertTemperatures(source.adcTempPts);
    target.ctTempPts = convertTemperatures(source.ctTempPts);
    // The older layout has a single resistance, which is taken as that of the line.
    // seriesResistanceNeutral keeps its default of 0.
    target.seriesResistanceLine = source.seriesResistance;
    return target;
}
}

// ---- MetCalPoint ------------------------------------------------------------

// "rmsCorr" is the older layout's key; "amplCorr", read after it, wins.
Cal::MetCalPoint::MetCalPoint(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    // The order matters: with rmsCorr 1.02 and amplCorr 1.03 both present, the table read comes
    // second and leaves 1.03. Swapping the two lines would let the older key win.
    readJsonKey(object, "rmsCorr", amplCorr);
    DoubleFields::read(object, *this, metCalibration300PointFields);
}

QJsonObject Cal::MetCalPoint::toJsonObj() const
{
    return DoubleFields::toObject(*this, metCalibration300PointFields);
}

bool Cal::MetCalPoint::operator==(const MetCalPoint& other) const
{
    return DoubleFields::equal(*this, other, metCalibration300PointFields);
}

// ---- MetTempCor -------------------------------------------------------------

Cal::MetTempCor::MetTempCor(const QJsonValue& json)
{
    DoubleFields::read(json.toObject(), *this, metCalibration300TempFields);
}

QJsonObject Cal::MetTempCor::toJsonObj() const
{
    return DoubleFields::toObject(*this, metCalibration300TempFields);
}

bool Cal::MetTempCor::operator==(const MetTempCor& other) const
{
    return DoubleFields::equal(*this, other, metCalibration300TempFields);
}

// ---- MetChanCalibration -----------------------------------------------------

Cal::MetChanCalibration::MetChanCalibration(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readJsonKey(object, "chanType", chanType);
    readJsonKey(object, "_chanIndex", _chanIndex);
    readJsonKey(object, "engCoef", engCoef);
    readJsonKey(object, "phaseCorr", phaseCorr);
    readJsonKey(object, "calPtsChan", calPtsChan);
    readJsonKey(object, "pwlPts", pwlPts);
    readJsonKey(object, "adcTempPts", adcTempPts);
    readJsonKey(object, "ctTempPts", ctTempPts);
    readJsonKey(object, "seriesResistanceLine", seriesResistanceLine);
    readJsonKey(object, "seriesResistanceNeutral", seriesResistanceNeutral);
}

QJsonObject Cal::MetChanCalibration::toJsonObj() const
{
    // The keys must match those read in the JSON constructor, since the two lists are kept by
    // hand.
    return QJsonObject{
        {QLatin1String("chanType"), toQJsonValue(chanType)},
        {QLatin1String("_chanIndex"), toQJsonValue(_chanIndex)},
        {QLatin1String("engCoef"), toQJsonValue(engCoef)},
        {QLatin1String("phaseCorr"), toQJsonValue(phaseCorr)},
        {QLatin1String("calPtsChan"), toQJsonValue(calPtsChan)},
        {QLatin1String("pwlPts"), toQJsonValue(pwlPts)},
        {QLatin1String("adcTempPts"), toQJsonValue(adcTempPts)},
        {QLatin1String("ctTempPts"), toQJsonValue(ctTempPts)},
        {QLatin1String("seriesResistanceLine"), toQJsonValue(seriesResistanceLine)},
        {QLatin1String("seriesResistanceNeutral"), toQJsonValue(seriesResistanceNeutral)},
    };
}

// The coefficients and the phase correction must be numbers: a file that
// carries "NaN" there would otherwise pass as fully calibrated.
ErrorCodeString Cal::MetChanCalibration::isValid() const
{
    // The enum can hold any quint32, also one set in code rather than read by name, so the upper
    // bound is tested here.
    if (static_cast<quint32>(chanType) > MetAdmittanceChannel)
        return MetCalChecks::badData(QStringLiteral("Invalid channel type for channel %1").arg(_chanIndex));
    if (!std::isfinite(engCoef[0]) || !std::isfinite(engCoef[1]))
        return MetCalChecks::badData(QStringLiteral("Invalid engCoef for channel %1").arg(_chanIndex));
    if (!std::isfinite(phaseCorr))
        return MetCalChecks::badData(QStringLiteral("Invalid phaseCorr for channel %1").arg(_chanIndex));
    // Rows with rmsX 0, 1, 5 pass, while 0, 5, 5 fail at index 2 because the axis must rise
    // strictly. Temperatures are looser: 20, 20, 45 pass, but 45, 20 fails at index 1.
    return MetCalChecks::checkCorrections(pwlPts, adcTempPts, ctTempPts, _chanIndex);
}

bool Cal::MetChanCalibration::operator==(const MetChanCalibration& other) const
{
    // calPtsChan counts here, unlike in the older layout, so pointing a grid at another companion
    // channel makes two calibrations differ.
    return chanType == other.chanType && JsonConvert::sameDouble(engCoef[0], other.engCoef[0])
           && JsonConvert::sameDouble(engCoef[1], other.engCoef[1])
           && JsonConvert::sameDouble(phaseCorr, other.phaseCorr) && calPtsChan == other.calPtsChan
           && pwlPts == other.pwlPts && adcTempPts == other.adcTempPts && ctTempPts == other.ctTempPts
           && JsonConvert::sameDouble(seriesResistanceLine, other.seriesResistanceLine)
           && JsonConvert::sameDouble(seriesResistanceNeutral, other.seriesResistanceNeutral);
}

// ---- MetCalibration_3_0_0 ---------------------------------------------------

// Anything but the text of this layout's revision is read as the older layout
// and converted (which upgrades 2.0.0r on the way).
MetCalibration_3_0_0::MetCalibration_3_0_0(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    const QJsonValue revision = object.value(QLatin1String("rev"));
    // The test for a string comes first, so a revision stored as another JSON type also goes to
    // the older reader. A 2.0.0r file passes through two steps: its signs are flipped and it
    // becomes 2.0.1r, then it is converted to 3.0.0r.
    if (!revision.isString() || revision.toString() != layoutRev().toString()) {
        *this = MetCalibration_3_0_0(MetCalibration_2_0_1(json));
        // Going on would read the older chan entries as entries of this layout, which has no keys
        // engCallFactor, offsetCorr or calPts, and so undo the conversion.
        return;
    }
    fromQJsonVal(revision, rev);
    readJsonKey(object, "calDate", calDate);
    readJsonKey(object, "technician", technician);
    readJsonKey(object, "model", model);
    readJsonKey(object, "serialNo", serialNo);
    readJsonKey(object, "standardModel", standardModel);
    readJsonKey(object, "standardSerialNo", standardSerialNo);
    readJsonKey(object, "chan", chan);
    readJsonKey(object, "neutralCurrentChans", neutralCurrentChans);
    readJsonKey(object, "calibratedFrequency", calibratedFrequency);
    readJsonKey(object, "meteringPhasors", meteringPhasors);
}

// An older record that fails its own check (an unknown revision above all)
// converts to a record without channels that keeps a revision other than
// 3.0.0r: it fails isValid, so an unreadable file is never taken, and later
// saved over, as an empty but valid calibration.
MetCalibration_3_0_0::MetCalibration_3_0_0(const MetCalibration_2_0_1& older)
{
    if (older.isValid().errorCode != ERR_NONE) {
        // A 2.0.1r record with a bad channel keeps 2.0.1r, and an unknown revision is kept as it
        // is; both differ from 3.0.0r. Only if the older record itself claims 3.0.0r is a default
        // Version put in its place.
        rev = older.rev != layoutRev() ? older.rev : Version();
        // Leaving here keeps the record free of partly converted data: no channels and no header
        // texts are copied.
        return;
    }
    // rev is not copied: its default is already 3.0.0r, which is what the converted record now is.
    // neutralCurrentChans stays empty, as the older layout has no such list.
    calDate = older.calDate;
    technician = older.technician;
    model = older.model;
    serialNo = older.serialNo;
    standardModel = older.standardModel;
    standardSerialNo = older.standardSerialNo;
    calibratedFrequency = older.calibratedFrequency;
    chan.reserve(older.chan.size());
    // Channels keep their positions. The copied calPtsChan is an index into this list, so
    // reordering or skipping a channel would attach grids to the wrong companion.
    for (const MetCalibration_2_0_1::MetChanCalibration& source : older.chan)
        chan.append(convertChannel(source));
}

QJsonObject MetCalibration_3_0_0::toJsonObj() const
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
        {QLatin1String("neutralCurrentChans"), toQJsonValue(neutralCurrentChans)},
        {QLatin1String("calibratedFrequency"), toQJsonValue(calibratedFrequency)},
        {QLatin1String("meteringPhasors"), toQJsonValue(meteringPhasors)},
    };
}

ErrorCodeString MetCalibration_3_0_0::isValid() const
{
    if (rev != layoutRev())
        return MetCalChecks::badData(QStringLiteral("Structure rev does not match"));
    for (const MetChanCalibration& channel : chan) {
        const ErrorCodeString result = channel.isValid();
        if (result.errorCode != ERR_NONE)
            return result;
        // Tested even when the channel has no grid; the default of 0 passes as soon as there is
        // one channel. The older layout's check does not cover this, so a converted record can
        // still fail here.
        if (!isChannelIndex(channel.calPtsChan, chan.size()))
            return MetCalChecks::badData(QStringLiteral("Invalid calPtsChan"));
    }
    for (qint32 index : neutralCurrentChans) {
        // The bounds must be tested before the type, because QVector::at requires an index within
        // the list.
        if (!isChannelIndex(index, chan.size()))
            return MetCalChecks::badData(QStringLiteral("Neutral current index out of bounds"));
        // Only channels typed as current may be listed as neutral currents. Repeated indices are
        // not turned down.
        if (chan.at(index).chanType != MetCurrentChannel)
            return MetCalChecks::badData(QStringLiteral("Invalid neutral current index"));
    }
    return ErrorCodeString();
}

// A gain of exactly 1.0 is the default and marks a channel never calibrated.
bool MetCalibration_3_0_0::isFullyCalibrated() const
{
    // This also rules out a NaN gain, which would compare unequal to 1.0 and pass the loop below
    // as calibrated.
    if (isValid().errorCode != ERR_NONE)
        return false;
    for (const MetChanCalibration& channel : chan) {
        // The exact comparison is intended for the untouched default: 1.0 fails and 1.0001 passes.
        // An older channel with engCallFactor 1.0 is caught too, since conversion copies that
        // value here. With no channels the loop rejects nothing and the result is true.
        if (channel.engCoef[1] == 1.0)
            return false;
    }
    return true;
}

bool MetCalibration_3_0_0::operator==(const MetCalibration_3_0_0& other) const
{
    // Both lists are compared in order, so the same neutral channels in another sequence make two
    // calibrations unequal.
    return rev == other.rev && calDate == other.calDate && technician == other.technician
           && model == other.model && serialNo == other.serialNo && standardModel == other.standardModel
           && standardSerialNo == other.standardSerialNo && chan == other.chan
           && neutralCurrentChans == other.neutralCurrentChans
           && JsonConvert::sameDouble(calibratedFrequency, other.calibratedFrequency)
           && meteringPhasors == other.meteringPhasors;
}
