#include "sim/SimDromilCalibration.h"

#include <algorithm>
#include <cmath>

namespace {
// Each voltage channel's current partner, and back.
constexpr qint32 partnerOf[SimDromilCalibration::channels] = {3, 4, 5, 0, 1, 2, 7, 6};
}

qint32 SimDromilCalibration::toCounts(double value, int chan)
{
    const double counts = std::round(value / unitsPerCount(chan));
    return qint32(std::clamp(counts, -8388608.0, 8388607.0));
}

MetCalibration SimDromilCalibration::unitCalibration()
{
    MetCalibration cal;
    cal.calDate = QDateTime(QDate(2024, 1, 15), QTime(9, 0), Qt::UTC);
    cal.technician = QStringLiteral("SIM");
    cal.serialNo = QStringLiteral("SIM-00001");
    cal.chan.resize(channels);
    for (int c = 0; c < channels; ++c) {
        MetCalibration::MetChanCalibration& chan = cal.chan[c];
        chan.chanType = isVoltage(c) ? MetCalibration::MetVoltageChannel : MetCalibration::MetCurrentChannel;
        chan._chanIndex = c;
        chan.calPtsChan = partnerOf[c];
        chan.engCoef[0] = 0;
        chan.engCoef[1] = unitsPerCount(c);
    }
    return cal;
}
