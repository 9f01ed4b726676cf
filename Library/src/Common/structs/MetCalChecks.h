#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QVector>

// Checks that the current and the older metrology calibration layouts share:
// the piecewise-linear correction grid and the temperature correction lists.
namespace MetCalChecks {
inline ErrorCodeString badData(const QString& message)
{
    return ErrorCodeString(ERR_BAD_DATA, message);
}

// The grid is rectangular; each row carries one rmsX and each column one rmsY,
// both strictly ascending and not negative. Comparisons are written so that a
// NaN axis value fails.
template<typename Point>
ErrorCodeString checkGrid(const QVector<QVector<Point>>& rows, qint32 chan)
{
    if (rows.isEmpty())
        return ErrorCodeString();
    if (rows.first().isEmpty())
        return badData(QStringLiteral("Cannot have an empty row in PWL for channel %1").arg(chan));
    const int width = rows.first().size();
    double previousRow = -1;
    for (int x = 0; x < rows.size(); ++x) {
        const QVector<Point>& row = rows.at(x);
        if (row.size() != width)
            return badData(QStringLiteral("PWL must be a square for channel %1, index %2").arg(chan).arg(x));
        const double rowValue = row.first().rmsX;
        if (rowValue < 0)
            return badData(QStringLiteral("rmsX cannot be negative for channel %1, index %2").arg(chan).arg(x));
        if (!(rowValue > previousRow))
            return badData(QStringLiteral("rmsX <= previous point for channel %1, index %2").arg(chan).arg(x));
        previousRow = rowValue;
        double previousPoint = -1;
        for (int y = 0; y < width; ++y) {
            const Point& point = row.at(y);
            if (point.rmsY < 0)
                return badData(QStringLiteral("rmsY cannot be negative for channel %1, index %2, %3")
                                   .arg(chan).arg(x).arg(y));
            if (!(point.rmsY > previousPoint))
                return badData(QStringLiteral("rmsY <= previous point for channel %1, index %2, %3")
                                   .arg(chan).arg(x).arg(y));
            if (point.rmsX != rowValue)
                return badData(QStringLiteral("rmsX does not match the previous index rmsX for channel %1, index %2, %3")
                                   .arg(chan).arg(x).arg(y));
            if (x > 0 && point.rmsY != rows.at(x - 1).at(y).rmsY)
                return badData(QStringLiteral("rmsY does not match the previous row rmsY for channel %1, index %2, %3")
                                   .arg(chan).arg(x).arg(y));
            previousPoint = point.rmsY;
        }
    }
    return ErrorCodeString();
}

// Temperatures may repeat but never fall, starting from absolute zero; a NaN
// temperature fails too. messageFormat holds %1 for the point's index.
template<typename TempPoint>
ErrorCodeString checkTemperatures(const QVector<TempPoint>& points, const QString& messageFormat)
{
    double previous = -273.15;
    for (int i = 0; i < points.size(); ++i) {
        if (!(points.at(i).temp >= previous))
            return badData(messageFormat.arg(i));
        previous = points.at(i).temp;
    }
    return ErrorCodeString();
}

// The grid, then the ADC-board temperatures, then the CT temperatures.
template<typename Point, typename TempPoint>
ErrorCodeString checkCorrections(const QVector<QVector<Point>>& grid, const QVector<TempPoint>& adcTemps,
                                 const QVector<TempPoint>& ctTemps, qint32 chan)
{
    ErrorCodeString result = checkGrid(grid, chan);
    if (result.errorCode == ERR_NONE)
        result = checkTemperatures(adcTemps, QStringLiteral("adcTempPt[%1].temp is less than the previous point"));
    if (result.errorCode == ERR_NONE)
        result = checkTemperatures(ctTemps, QStringLiteral("ctTempPts[%1].temp is less than the previous point"));
    return result;
}
}
