/*
 * Judges measured generator outputs against the set-up that should be playing. The feed methods
 * fill per-channel windows, which the stability check and the corrections read; the RMS check
 * works on single results and keeps a run of errors per channel. Those runs also hold back
 * corrections, so a channel under suspicion is not adjusted. The checks never alter what is
 * playing: each returns a changed copy of the set-up.
 */
#include "Linux/workers/WfgFeedback.h"

#include "Common/drivers/math/euclideanModulo.h"

#include <QDebug>

#include <cmath>

namespace {
using ChanCal = WfgCalibration::WfgChanCalibration;

// A channel beyond the calibration's list counts as empty, so callers can loop over all channels
// without checking its size.
ChanCal::WfgChannelTypes typeOf(const WfgCalibration& cal, int chan)
{
    return chan < cal.chan.size() ? cal.chan.at(chan).type : ChanCal::WfgEmptyChannel;
}

template<typename Results>
auto channelValue(const Results& results, int chan)
{
    using Chan = typename decltype(results.chanInst)::value_type;
    // Results may cover fewer channels than the generator has; the rest read as a
    // default-constructed value.
    return chan < results.chanInst.size() ? results.chanInst.at(chan) : Chan();
}

// Out of the range any output of its kind can be in: a voltage shorted,
// a current loop open.
bool outOfLimits(double measured, double pctErr, ChanCal::WfgChannelTypes type, const WfgCalibration& cal,
                 const WfgLimits& limits)
{
    // The percentage test needs a calibrated unit. Otherwise only the absolute limits below apply:
    // with a maximum voltage of 100 and a minimum of 1, readings above 130 or below 0.1 are out.
    if (cal.calibrated && std::abs(pctErr) > 50)
        return true;
    if (type == ChanCal::WfgVoltageChannel)
        return measured > limits.maxVoltage * 1.3 || measured < limits.minVoltage / 10;
    if (ChanCal::isCurrent(type))
        return measured > limits.maxCurrent * 1.3 || measured < limits.minCurrent / 10;
    return false;
}

QString stabilityName(int chan)
{
    // Only the first three channels use their record name; channel 4 becomes "channel 4".
    return chan < 3 ? I_WfgChannelRecord::channelName(chan) : QStringLiteral("channel %1").arg(chan);
}
}

// The windows hold a single value until reset(false) gives them their working lengths.
WfgFeedback::WfgFeedback()
    : tdRmsStats(channels, BufferedStatsCalculator(1)), fdPhaseStats(channels, BufferedStatsCalculatorPhase(1, false))
{
}

// The error runs and counters restart even when the windows are kept, so the first results of the
// new waveform are skipped again.
void WfgFeedback::reset(bool keepWindows)
{
    tdCounter = 0;
    if (!keepWindows) {
        tdRmsStats.assign(channels, BufferedStatsCalculator(rmsWindow));
        fdPhaseStats.assign(channels, BufferedStatsCalculatorPhase(phaseWindow, false));
    }
    chanErrors.fill(0);
    fdCounter = 0;
    fdCounterLastCorrection = 0;
}

void WfgFeedback::feedRms(const MetTdResults& results)
{
    // Every channel is fed on each call, silent ones too, so the windows fill in step and
    // rmsWindowHolds can ask channel 0 alone.
    for (int c = 0; c < channels; ++c)
        tdRmsStats[size_t(c)].computeStats(channelValue(results, c).acRms);
}

void WfgFeedback::feedPhase(const MetFdResults& results)
{
    for (int c = 0; c < channels; ++c)
        fdPhaseStats[size_t(c)].computeStats(channelValue(results, c).phase);
}

bool WfgFeedback::anyChannelError() const
{
    // One result out of limits is enough, well before the run is long enough to be reported.
    return std::any_of(chanErrors.cbegin(), chanErrors.cend(), [](qint32 n) { return n != 0; });
}

WfgFeedback::Outcome WfgFeedback::checkForRmsErrors(const MetTdResults& results, const Playing& playing,
                                                     int maxErrors)
{
    const WfgSetup& target = playing.set.targetSetup;
    Outcome outcome{{}, target};
    for (int c = 0; c < channels; ++c) {
        const double expected = target.chan(c).rms;
        // A silent channel has nothing to compare with, and its zero would be the divisor below;
        // its error run stays as it is.
        if (expected == 0)
            continue;
        const ChanCal::WfgChannelTypes type = typeOf(playing.cal, c);
        const double measured = channelValue(results, c).acRms;
        const double pctErr = (measured - expected) * 100 / expected;
        qint32& errors = chanErrors[size_t(c)];
        if (outOfLimits(measured, pctErr, type, playing.cal, playing.limits)) {
            qWarning().noquote() << "ERROR:" << c << "\tEXP:" << expected << "\tTD:" << measured << "\t%ERR:" << pctErr
                                 << "\tCNT:" << tdCounter << "\tTIME:" << playing.runningMs;
            ++errors;
        } else {
            // Only consecutive bad results count; a single good one starts the run again.
            errors = 0;
        }
        // Equality rather than "at least" reports a fault once: with a maximum of 5 the fifth bad
        // result reports it, and a sixth does not repeat it.
        if (errors != maxErrors)
            continue;
        const QString name = I_WfgChannelRecord::channelName(c);
        outcome.errors.append(ChanCal::isCurrent(type)
                                  ? ErrorCodeString(ERR_WFG_OPEN_CIRCUIT, QStringLiteral("Detected an open circuit on ") + name)
                                  : ErrorCodeString(ERR_WFG_VOLTAGE_SHORT, QStringLiteral("Detected a short on ") + name));
        // Only the faulty channel is silenced in the returned set-up; the others keep their
        // targets.
        outcome.setup.chan(c).clear();
    }
    return outcome;
}

WfgFeedback::Outcome WfgFeedback::checkForStdevs(const Playing& playing) const
{
    const WfgSetup& target = playing.set.targetSetup;
    Outcome outcome{{}, target};
    for (int c = 0; c < channels; ++c) {
        if (typeOf(playing.cal, c) != ChanCal::WfgVoltageChannel || target.chan(c).rms == 0)
            continue;
        const BufferedStatsCalculator& stats = tdRmsStats[size_t(c)];
        const QVector<double>& stored = stats.getBuffer();
        const int n = stats.getNum();
        int numOutliers = 0;
        // An outlier is a jump of more than 1 between neighbouring stored values, so a slow drift
        // adds none however far it goes.
        for (int i = 1; i < n; ++i)
            numOutliers += std::abs(stored.at(i) - stored.at(i - 1)) > 1;
        const double stdev = stats.getStdev();
        const double limit = n * nSampleLimitMultiplier;
        // Both signs are needed: at least a third of the values as jumps (20 in a full window of
        // 60) and a standard deviation above 1.1.
        if (!(numOutliers >= limit && stdev > stdDevLimit))
            continue;
        qWarning().noquote() << "STDEV: \tChan:" << c << "\tOutliers:" << numOutliers << "\tNumberOutliersLimit:"
                             << limit << "\tStdev:" << stdev << "\tCNT:" << tdCounter << "\tTIME:" << playing.runningMs
                             << stored.mid(0, n);
        outcome.errors.append(ErrorCodeString(ERR_WFG_UNSTABLE_AMPLIFIER,
                                              QStringLiteral("Unstable amplifier detected on ") + stabilityName(c)));
        outcome.setup.chan(c).clear();
    }
    return outcome;
}

WfgFeedback::Correction WfgFeedback::checkForCorrections(const Playing& playing, bool rmsCorrections,
                                                         bool phiCorrections) const
{
    const WfgSetup& target = playing.set.targetSetup;
    Correction correction;
    // Corrections build on the set-up already adjusted, not on the target, so successive calls
    // close in on it.
    correction.setup = playing.set.adjustedSetup;
    // The early answer is the unchanged adjusted set-up, reported as in spec.
    if (anyChannelError() || !playing.cal.calibrated)
        return correction;

    // A parallel-current channel has an amplifier of its own: its own
    // feedback corrects it (synthesis plays its primary's waveform through
    // that correction).
    for (int c = 0; c < channels; ++c) {
        const WChanSetup_const aim = target.chan(c);
        if (aim.rms == 0 || aim.waveform.waveformName.contains(QLatin1String(".wave")))
            continue;
        const ChanCal::WfgChannelTypes type = typeOf(playing.cal, c);
        const BufferedStatsCalculator& rmsStats = tdRmsStats[size_t(c)];
        const BufferedStatsCalculatorPhase& phaseStats = fdPhaseStats[size_t(c)];
        const double avg = rmsStats.getAvg();
        // The error is brought into -180 to 180 so that it takes the short way round: a measured
        // 359 against an aim of 1 gives 358, which becomes -2.
        const double phaseErr = euclideanModulo(phaseStats.getAvg() - aim.phase + 180, 360) - 180;
        const double rmsStdevPct = 100 * rmsStats.getStdev() / aim.rms;
        const double stdevPhi = phaseStats.getStdev();
        WChanSetup adjusted = correction.setup.chan(c);

        if (rmsCorrections) {
            const double rmsDiff = aim.rms - avg;
            const double rmsPctErr = 100 * rmsDiff / avg;
            const quint32 dac = playing.layout.amplitudeCode(playing.set.dacAmplitudes[size_t(c)]);
            // At full scale the amplitude cannot be raised. A shortfall above 1 % silences the
            // channel with an error; anything else leaves its amplitude alone.
            if (dac == playing.layout.dacDataPointMask) {
                if (rmsPctErr > 1.0) {
                    if (ChanCal::isCurrent(type))
                        correction.err = ErrorCodeString(ERR_WFG_FAILED_TO_REACH_TARGET,
                                                         QStringLiteral("Cannot reach target current"));
                    else if (type == ChanCal::WfgVoltageChannel)
                        correction.err = ErrorCodeString(ERR_WFG_FAILED_TO_REACH_TARGET,
                                                         QStringLiteral("Cannot reach target voltage"));
                    else
                        qWarning() << Q_FUNC_INFO << "This should not happen";
                    correction.errors.append(correction.err);
                    adjusted.clear();
                }
            } else {
                // With an aim of 10 and an average of 8, an adjusted RMS of 10 becomes 12.5. This
                // is applied even when the error is too small to count as out of spec.
                adjusted.rms *= aim.rms / avg;
                // The same error in DAC codes: code 20000 at an average of 8, with 2 missing, asks
                // for 5000 more.
                const double step = dac / avg * rmsDiff;
                // An error counts only when it exceeds three standard deviations, so noise does
                // not trigger it, and amounts to at least one DAC code, the smallest change
                // possible.
                if (std::abs(rmsPctErr) > 3 * rmsStdevPct && std::abs(step) >= 1.0) {
                    qInfo().noquote() << "CORR RMS:" << c << "\tEXP:" << aim.rms << "\tTD:" << avg << "\t%ERR:"
                                      << rmsPctErr << "\tStdev:" << rmsStdevPct << "\tDAC:" << step
                                      << "\tMS:" << playing.runningMs;
                    correction.inSpec = false;
                }
            }
        }
        if (phiCorrections) {
            // The error is subtracted: with an error of -2, an adjusted phase of 1 becomes 3.
            adjusted.phase = euclideanModulo(adjusted.phase - phaseErr + 180, 360) - 180;
            if (std::abs(phaseErr) > 3 * stdevPhi && std::abs(phaseErr) >= 0.01) {
                qInfo().noquote() << "CORR PHI:" << c << "\tEXP:" << euclideanModulo(aim.phase, 360)
                                  << "\tFD:" << phaseStats.getAvg() << "\tERR:" << phaseErr << "\tStdev:" << stdevPhi
                                  << "\tMS:" << playing.runningMs;
                correction.inSpec = false;
            }
        }
    }
    return correction;
}
