/*
 * Turns a measured level or temperature into an amplitude factor and a phase by finding the
 * neighbouring calibration points and interpolating linearly between them. The three lookups are
 * independent and keep no state. The grid lookup searches with locate(), the other two walk their
 * tables themselves. Values read from a table pass through checked() last.
 */
#include "Linux/workers/MetCorrections.h"

#include <cmath>

namespace {
using Correction = MetCorrections::Correction;
using CalPoint = MetCalibration::MetCalPoint;

Correction of(const CalPoint& point)
{
    return {point.amplCorr, point.phaseCorr};
}

// t is not clamped: a value outside 0 to 1 extrapolates.
Correction blend(const Correction& from, const Correction& to, double t)
{
    return {from.amplitude + t * (to.amplitude - from.amplitude), from.phase + t * (to.phase - from.phase)};
}

// The two halves fall back separately, so a NaN phase leaves a valid factor in force.
Correction checked(const Correction& value)
{
    return {std::isnan(value.amplitude) ? 1.0 : value.amplitude, std::isnan(value.phase) ? 0.0 : value.phase};
}

// Where a level falls on an ascending axis of `count` entries: below the
// first, between index-1 and index, or above the last.
enum class Place { Below, Between, Above };

// For Between, index is the upper neighbour. A level equal to an entry counts as past it: on the
// axis 1, 5, 10 a level of 5 gives Between with index 2, and 10 gives Above. A NaN level fails
// each comparison and ends as Above.
template<typename AxisAt>
Place locate(double level, int count, AxisAt axisAt, int& index)
{
    if (level < axisAt(0)) {
        index = 0;
        return Place::Below;
    }
    for (index = 1; index < count; ++index) {
        if (level < axisAt(index))
            return Place::Between;
    }
    index = count - 1;
    return Place::Above;
}
}

MetCorrections::Correction MetCorrections::fromGrid(const Grid& grid, double x, double y)
{
    if (grid.isEmpty() || grid.first().isEmpty())
        return {};
    int row = 0;
    // Rows are found by the levels in their first column. Outside them both references name the
    // same end row, and blending across rows is skipped because its divisor would be zero.
    const Place rowPlace = locate(x, grid.size(), [&](int r) { return grid.at(r).first().rmsX; }, row);
    const bool clampedRow = rowPlace != Place::Between;
    const QVector<CalPoint>& upper = grid.at(row);
    const QVector<CalPoint>& lower = grid.at(clampedRow ? row : row - 1);

    int point = 0;
    Place pointPlace = Place::Below;
    if (!(y < grid.first().first().rmsY))
        pointPlace = locate(y, upper.size(), [&](int j) { return upper.at(j).rmsY; }, point);
    if (pointPlace != Place::Between) {
        // Outside the columns: the end column, along the rows only.
        const int j = pointPlace == Place::Below ? 0 : upper.size() - 1;
        if (clampedRow)
            return checked(of(upper.at(j)));
        // The weight uses column j's own levels, not the first column's that chose the row, so it
        // can leave 0 to 1 where they differ.
        const double tx = (x - lower.at(j).rmsX) / (upper.at(j).rmsX - lower.at(j).rmsX);
        return checked(blend(of(lower.at(j)), of(upper.at(j)), tx));
    }
    // Bilinear: both rows use the weight ty of the upper row, then tx blends across. With ty = tx
    // = 0.5, upper factors 1.02 and 1.04 give 1.03, lower ones 1.00 and 1.02 give 1.01, and the
    // result is 1.02.
    const double ty = (y - upper.at(point - 1).rmsY) / (upper.at(point).rmsY - upper.at(point - 1).rmsY);
    const Correction alongUpper = blend(of(upper.at(point - 1)), of(upper.at(point)), ty);
    if (clampedRow)
        return checked(alongUpper);
    const Correction alongLower = blend(of(lower.at(point - 1)), of(lower.at(point)), ty);
    const double tx = (x - lower.at(point).rmsX) / (upper.at(point).rmsX - lower.at(point).rmsX);
    return checked(blend(alongLower, alongUpper, tx));
}

MetCorrections::Correction MetCorrections::fromTemperature(const TempTable& table, double temperature)
{
    if (table.isEmpty())
        return {};
    // The first point above the temperature and the one before it.
    int index = 0;
    while (index < table.size() && !(table.at(index).temp > temperature))
        ++index;
    if (index == 0)
        return checked({table.first().amplCorr, table.first().phaseCorr});
    if (index == table.size())
        return checked({table.last().amplCorr, table.last().phaseCorr});
    const MetCalibration::MetTempCor& from = table.at(index - 1);
    const MetCalibration::MetTempCor& to = table.at(index);
    // At 25 between points at 20 and 40, t is 0.25, so factors 1.00 and 1.04 give 1.01.
    const double t = (temperature - from.temp) / (to.temp - from.temp);
    return checked(blend({from.amplCorr, from.phaseCorr}, {to.amplCorr, to.phaseCorr}, t));
}

MetCorrections::Correction MetCorrections::fromProbe(const ProbeCalStruct_1_1_1& probe, qint32 range,
                                                     double acRms)
{
    if (range < 0 || range >= ProbeCalStruct_1_1_1::numRanges)
        return {};
    const ProbeCalStruct_1_1_1::ProbeCalRange& selected = probe.ranges[range];
    Correction result;
    if (selected.conversionFactor > 0)
        result = {selected.conversionFactor, selected.phaseCorrection};
    if (!probe.calibrated)
        return checked(result);

    const auto& pwl = selected.pwl;
    Correction point{pwl[0].amplCorr, pwl[0].phaseCorr};
    // A zero amplitude ends the used part of the table. With no used point, or below the first,
    // the first point's values stand.
    if (pwl[0].amplitude != 0 && !(acRms < pwl[0].amplitude)) {
        const int last = ProbeCalStruct_1_1_1::numCalPoints - 1;
        point = {pwl[last].amplCorr, pwl[last].phaseCorr};
        for (int k = 1; k <= last; ++k) {
            // Past the last used point its correction holds.
            if (pwl[k].amplitude == 0) {
                point = {pwl[k - 1].amplCorr, pwl[k - 1].phaseCorr};
                break;
            }
            if (acRms < pwl[k].amplitude) {
                // The table is single precision: its differences are too.
                const float span = pwl[k].amplitude - pwl[k - 1].amplitude;
                const double t = (acRms - pwl[k - 1].amplitude) / span;
                const float amplitudeStep = pwl[k].amplCorr - pwl[k - 1].amplCorr;
                const float phaseStep = pwl[k].phaseCorr - pwl[k - 1].phaseCorr;
                point = {pwl[k - 1].amplCorr + t * amplitudeStep, pwl[k - 1].phaseCorr + t * phaseStep};
                break;
            }
        }
    }
    // Factors multiply and phases add: 10 at 0.5 degrees with 1.01 at -0.2 degrees gives 10.1 at
    // 0.3 degrees.
    result.amplitude *= point.amplitude;
    result.phase += point.phase;
    return checked(result);
}
