#include "MetChanCalibrationOld.h"

#include "Common/structs/db/RecordFields.h"

using Old = MetChanCalibrationOld;
using New = MetCalibration_2_0_1;

namespace {
constexpr auto chanCalibrationFields = std::make_tuple(
    recordField("chanEna", &Old::chanEna), recordField("offsetCorr", &Old::offsetCorr),
    recordField("gainCorr", &Old::gainCorr), recordField("phaseCorr", &Old::phaseCorr),
    recordField("engCallFactor", &Old::engCallFactor), recordField("usePiecewise", &Old::usePiecewise),
    recordField("calPts", &Old::calPts), recordField("mbTempPts", &Old::mbTempPts),
    recordField("ctTempPts", &Old::ctTempPts));


New::ChannelType typeAt(qint32 index)
{
    if (index < 3)
        return New::MetVoltageChannel;
    if (index < 6)
        return New::MetCurrentChannel;
    if (index < 9)
        return New::MetProbeChannel;
    return New::MetAdmittanceChannel;
}

bool isNeutralPoint(double ampCorr, double phaseCorr)
{
    return ampCorr == 1 && phaseCorr == 0;
}

bool temperaturesRise(const JArray<MetTempCorOld, Old::tempPoints>& points)
{
    double previous = -9999999;
    for (const MetTempCorOld& point : points) {
        if (point.temp < previous)
            return false;
        previous = point.temp;
    }
    return true;
}
}

MetChanCalibrationOld::MetChanCalibrationOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, chanCalibrationFields);
}

QJsonObject MetChanCalibrationOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, chanCalibrationFields);
    return object;
}

bool MetChanCalibrationOld::operator==(const MetChanCalibrationOld& other) const
{
    return RecordFields::equal(*this, other, chanCalibrationFields);
}

New::MetChanCalibration MetChanCalibrationOld::toMetChanCalibrationNew(qint32 index) const
{
    New::MetChanCalibration chan;
    chan.chanType = typeAt(index);
    chan._chanIndex = index;
    chan.engCallFactor = double(gainCorr) * engCallFactor * 256.0 / 4294967296.0;
    chan.phaseCorr = phaseCorr;
    chan.offsetCorr = double(offsetCorr);

    if (chan.chanType == New::MetVoltageChannel) {
        // A voltage input's rows run along its own voltage.
        chan.calPtsChan = index + 3;
        for (const GridRow& row : calPts) {
            if (row[0].volts == 0)
                continue;
            QVector<New::MetCalPoint> points;
            for (const MetCalPointOld& point : row) {
                if (point.volts != 0)
                    points.append(point.toMetCalPointNew(true));
            }
            chan.calPts.append(points);
        }
    } else {
        // Every other input's rows are the grid's columns, along its current.
        chan.calPtsChan = index % 3;
        for (int column = 0; column < gridColumns; ++column) {
            if (calPts[0][column].amps == 0)
                continue;
            QVector<New::MetCalPoint> points;
            for (const GridRow& row : calPts) {
                if (row[column].amps != 0)
                    points.append(row[column].toMetCalPointNew(false));
            }
            chan.calPts.append(points);
        }
    }
    for (const MetTempCorOld& point : mbTempPts)
        chan.adcTempPts.append(point.toMetTempCorNew());
    for (const MetTempCorOld& point : ctTempPts)
        chan.ctTempPts.append(point.toMetTempCorNew());
    return chan;
}

bool MetChanCalibrationOld::isPwlValid() const
{
    if (usePiecewise == 0)
        return true;
    double previousVolts = -1;
    for (const GridRow& row : calPts) {
        const double volts = row[0].volts;
        if (volts < 0 || (previousVolts == 0 && volts != 0) || (volts != 0 && !(volts > previousVolts)))
            return false;
        if (volts == 0 && !isNeutralPoint(row[0].ampCorr, row[0].phaseCorr))
            return false;
        previousVolts = volts;

        double previousAmps = -1;
        for (const MetCalPointOld& point : row) {
            const double amps = point.amps;
            if (amps < 0 || (previousAmps == 0 && amps != 0))
                return false;
            if (amps == 0 && !isNeutralPoint(point.ampCorr, point.phaseCorr))
                return false;
            if (amps != 0 && (!(amps > previousAmps) || point.volts != volts))
                return false;
            previousAmps = amps;
        }
    }
    return temperaturesRise(mbTempPts) && temperaturesRise(ctTempPts);
}
