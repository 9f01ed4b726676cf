/*
 * Turns averaged metrology results into generator gains and phase corrections, without keeping any
 * state. The caller starts from emptyCalibration, then passes the measured averages to apply with
 * the same synthesizer type, which picks the channels through measuredChannels. Channels 0 to 2
 * are the voltages and 3 to 5 the currents, in the calibration and in the averages alike.
 */
#include "workers/WfgCalibrationFit.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/ErrorCodes.h"

#include <QCoreApplication>

#include <cmath>

using Chan = WfgCalibration::WfgChanCalibration;

WfgCalibration WfgCalibrationFit::emptyCalibration(const PazzikFixedConfig& fixedConfig,
                                                   PazzikConfig::PZ_SYNTHESIZER_TYPES synthType)
{
    WfgCalibration cal;
    cal.model = fixedConfig.deviceModel;
    cal.board = fixedConfig.hasLudran3Board ? QStringLiteral("Ludran3") : fixedConfig.mainBoardFpgaName;
    cal.serial = fixedConfig.deviceSerial;
    cal.chan = QVector<Chan>(6);
    switch (synthType) {
    case PazzikConfig::ThreePhaseUnit:
        for (int c = 0; c < 6; ++c)
            cal.chan[c].type = c < 3 ? Chan::WfgVoltageChannel : Chan::WfgCurrentChannel;
        break;
    case PazzikConfig::SeriesParallelUnit:
        cal.chan[0].type = Chan::WfgVoltageChannel;
        cal.chan[3].type = Chan::WfgCurrentChannel;
        for (int c = 4; c < 6; ++c) {
            cal.chan[c].type = Chan::WfgParallelCurrentChannel;
            // Index 3 is IA, the channel both parallel currents are paired with.
            cal.chan[c].priCurrentChan = 3;
        }
        break;
    case PazzikConfig::SinglePhaseUnit:
        cal.chan[0].type = Chan::WfgVoltageChannel;
        cal.chan[3].type = Chan::WfgCurrentChannel;
        break;
    default:
        break;
    }
    return cal;
}

QVector<int> WfgCalibrationFit::measuredChannels(PazzikConfig::PZ_SYNTHESIZER_TYPES synthType)
{
    if (synthType == PazzikConfig::ThreePhaseUnit)
        return {0, 1, 2, 3, 4, 5};
    if (synthType == PazzikConfig::NoSynthesizer)
        return {};
    // Channels 4 and 5 of a series-parallel unit are not measured, so apply leaves their values
    // alone.
    return {0, 3};
}

double WfgCalibrationFit::phaseCorrection(double measuredPhase)
{
    // A measured 190 gives 370 mod 360 = 10, wrapped to -170 and negated to 170; a measured 180
    // wraps to -180 and also returns 180.
    return -(euclideanModulo(measuredPhase + 180, 360) - 180);
}

ErrorCodeString WfgCalibrationFit::apply(WfgCalibration& cal, PazzikConfig::PZ_SYNTHESIZER_TYPES synthType,
                                         double driveCounts, const MetTdResults& td, const MetFdResults& fd)
{
    static const char* const names[6] = {"VA", "VB", "VC", "IA", "IB", "IC"};
    // Fitted on a copy, so a failure at a later channel also discards the gains already computed.
    WfgCalibration fitted = cal;
    if (fitted.chan.size() < 6)
        fitted.chan.resize(6);
    for (int c : measuredChannels(synthType)) {
        const double rms = c < td.chanAvg.size() ? td.chanAvg.at(c).acRms : 0.0;
        // Driving 2000 counts and measuring 4 V gives 500 counts per volt; 0.1 V would give 20000,
        // above maxEngUnits, and is refused. A missing or zero average ends as gain 0 and is
        // refused too.
        const double engUnits = rms > 0 ? driveCounts / rms : 0.0;
        if (!std::isfinite(engUnits) || !(engUnits > 0) || engUnits > maxEngUnits)
            return ErrorCodeString(ERR_INTERNAL,
                                   QCoreApplication::translate("PazzikCore", "WFG calibration failed! No output measured on ")
                                       + QLatin1String(names[c]));
        fitted.chan[c].engUnits = engUnits;
        // Va is the phase reference.
        if (c != 0)
            fitted.chan[c].phaseCorrection = phaseCorrection(c < fd.chanAvg.size() ? fd.chanAvg.at(c).phase : 0.0);
    }
    cal = fitted;
    return ErrorCodeString();
}
