/*
 * Converts a calibration file of the older binary layout into the current calibration record. The
 * bytes are first read into the old structure, and a separate call then builds the new record
 * channel by channel. Each channel's fixed grid of points becomes a list of ranges holding only
 * the used points, by rows for voltage and by columns for current.
 */
#include "Projects/Yarlo/YarloMetrologyStructsOld.h"

#include "Common/structs/FixedTextFields.h"
#include "Common/structs/mcStructs/McRawBytes.h"

#include <QDateTime>

#include <cmath>

namespace {
using Calibration = MetCalibration_2_0_1;
using Range = QVector<Calibration::MetCalPoint>;

Calibration::MetCalPoint point(double x, double y, const CAL_PT_STRUCT& old)
{
    Calibration::MetCalPoint converted;
    converted.rmsX = x;
    converted.rmsY = y;
    converted.rmsCorr = old.acorr;
    converted.phaseCorr = old.pcorr;
    return converted;
}

// A voltage channel keeps one range per row, its points along the row.
QVector<Range> voltageRanges(const CHANNEL_STRUCT& chan)
{
    QVector<Range> ranges;
    for (const auto& row : chan.CalPts) {
        // Zero volts in the first point marks the whole row as unused. Skipped rows leave no gap,
        // so a range's index may be lower than its row number.
        if (row[0].volts == 0)
            continue;
        Range range;
        for (const CAL_PT_STRUCT& old : row) {
            // Unused points may also stand inside a row: volts of 120, 0 and 240 give a range of
            // two points.
            if (old.volts != 0)
                range.append(point(old.volts, old.amps, old));
        }
        ranges.append(range);
    }
    return ranges;
}

// A current channel keeps one range per column, with amperes as the x axis.
QVector<Range> currentRanges(const CHANNEL_STRUCT& chan)
{
    QVector<Range> ranges;
    for (int c = 0; c < CHANNEL_STRUCT::calColumns; ++c) {
        if (chan.CalPts[0][c].volts == 0)
            continue;
        Range range;
        for (const auto& row : chan.CalPts) {
            // Volts mark a used point here too, although amperes are the x value, so a point with
            // zero amperes but some volts is kept.
            if (row[c].volts != 0)
                range.append(point(row[c].amps, row[c].volts, row[c]));
        }
        ranges.append(range);
    }
    return ranges;
}

Calibration::MetChanCalibration channel(const CHANNEL_STRUCT& old, int i)
{
    const bool voltage = i < 3;
    Calibration::MetChanCalibration chan;
    chan._chanIndex = i;
    chan.chanType = voltage ? Calibration::MetVoltageChannel : Calibration::MetCurrentChannel;
    // The gain's fixed point (2^24 is one) applied in the firmware's single
    // precision, then scaled in double.
    const float gain = static_cast<float>(old.GainCorr) * old.EngCallFactor;
    // A GainCorr of 2^24 times 256 is 2^32, which the last factor cancels, leaving exactly
    // EngCallFactor.
    chan.engCallFactor = double(gain) * 256 * std::ldexp(1.0, -32);
    chan.phaseCorr = old.PhaseCorr;
    chan.offsetCorr = old.OffsetCorr;
    // Voltage and current channels are paired three apart: 0 names 3 as its partner, and 3 names
    // 0.
    chan.calPtsChan = voltage ? i + 3 : i - 3;
    // An infinite or NaN factor falls back to 1 and such a phase to 0, the values that correct
    // nothing.
    if (!std::isfinite(chan.engCallFactor))
        chan.engCallFactor = 1;
    if (!std::isfinite(chan.phaseCorr))
        chan.phaseCorr = 0;
    chan.calPts = voltage ? voltageRanges(old) : currentRanges(old);
    return chan;
}
}

ErrorCodeString ME_CAL_STRUCT::fromFileBytes(const QByteArray& bytes, ME_CAL_STRUCT& record)
{
    // A failed read is reported with both sizes, the one needed and the one found.
    if (!McRawBytes::read(bytes, record))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Old calibration needs %1 bytes, the file has %2")
                                                 .arg(sizeof(ME_CAL_STRUCT))
                                                 .arg(bytes.size()));
    return ErrorCodeString();
}

MetCalibration_2_0_1 ME_CAL_STRUCT::toMetCalibrationNew() const
{
    Calibration cal;
    // Seconds are widened before the multiplication, since a date of 1000000000 s is 10^12 ms,
    // beyond 32 bits.
    cal.calDate = QDateTime::fromMSecsSinceEpoch(qint64(CalDate) * 1000, Qt::UTC);
    cal.technician = QStringLiteral("ORVANE");
    cal.model = FixedTextFields::readUtf8(Model, modelSize);
    cal.serialNo = FixedTextFields::readUtf8(SerialNo, serialSize);
    cal.standardModel = QStringLiteral("Fluke");
    cal.standardSerialNo = QStringLiteral("Unknown");
    // Channels are appended in order, so each one's place in the list equals its _chanIndex.
    for (int i = 0; i < numChannels; ++i)
        cal.chan.append(channel(Chan[i], i));
    return cal;
}
