/*
 * Makes a model's default generator calibration: the scale follows from voltage or current, the
 * channel type from the amplifiers the model has.
 */
#include "sim/SimPazzikCalibration.h"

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
        // On a bench, channels 0 and 3 get full types and 4 and 5 follow 3, while 1 and 2 keep the
        // default type.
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
