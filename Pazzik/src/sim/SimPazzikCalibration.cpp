#include "sim/SimPazzikCalibration.h"

#include <algorithm>
#include <cmath>

qint32 SimPazzikCalibration::toCounts(double value, int chan)
{
    const double counts = std::round(value / unitsPerCount(chan));
    return qint32(std::clamp(counts, -8388608.0, 8388607.0));
}

MetCalibration SimPazzikCalibration::unitCalibration()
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
        chan.calPtsChan = (c + 3) % channels;
        chan.engCoef[0] = 0;
        chan.engCoef[1] = unitsPerCount(c);
    }
    return cal;
}

WfgCalibration SimPazzikCalibration::generatorCalibration(const QString& model)
{
    using Chan = WfgCalibration::WfgChanCalibration;
    const bool bench = model == QLatin1String("Ludran1") || model == QLatin1String("Ludran2");
    WfgCalibration cal;
    cal.chan.resize(channels);
    for (int c = 0; c < channels; ++c) {
        Chan& chan = cal.chan[c];
        chan.engUnits = isVoltage(c) ? generatorCountsPerVolt : generatorCountsPerAmp;
        chan.priCurrentChan = c;
        if (!bench || c == 0 || c == 3) {
            chan.type = isVoltage(c) ? Chan::WfgVoltageChannel : Chan::WfgCurrentChannel;
        } else if (!isVoltage(c)) {
            // A bench's B and C currents are its one current amplifier's.
            chan.type = Chan::WfgParallelCurrentChannel;
            chan.priCurrentChan = 3;
        }
    }
    return cal;
}
