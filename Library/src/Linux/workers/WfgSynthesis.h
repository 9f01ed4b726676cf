#pragma once

#include "Common/structs/MetHarmonics.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/workers/WfgDacLayout.h"
#include "Linux/workers/WfgWaveformSet.h"

#include <QVector>

// Turns a generator set-up into DAC words: one cycle of each channel's wave
// shape, scaled so that its RMS over the amplitude code equals that of a
// full-scale sine, and the amplitude code (with the peak code that makes up
// for its rounding) that gives the channel's RMS through its calibration.
// Runs whenever a waveform changes, never in the FIFO tick.
class WfgSynthesis
{
public:
    WfgSynthesis() = delete;

    static constexpr int pointsPerCycle = 512;
    // The RMS of a sine of peak 1.
    static constexpr double pureSineRms = 0.7071067811865476;

    struct Amplitude
    {
        quint32 code = 0;
        quint32 peak = 0;
    };

    // One cycle, phase in degrees (a positive phase delays the wave).
    static QVector<double> synthesizePureSineWave(double phase, int points);
    // Harmonics 1 to 50 as (amplitude, phase in degrees); the DC entry is ignored.
    static QVector<double> synthesizeAmpPhaseSineWave(const MetHarmonics& harm, double phase, int points);
    // Harmonics 1 to 50 as (cosine, sine) coefficients.
    static QVector<double> synthesizeAmpAmpSineWave(const MetHarmonics& harm, double phase, int points);
    // Divides by the largest magnitude; an all-zero buffer stays zero.
    static void normalizeData(QVector<double>& buffer);
    // A point list plays without its mean.
    static void removeMean(QVector<double>& points);
    static double calculateRMS(const QVector<double>& buffer);
    static QVector<quint32> convertToDacData(const QVector<double>& rawData, double conversion,
                                             const WfgDacLayout& layout);
    // The amplitude code nearest in output to the ideal one: rounded up with a
    // smaller peak code, or rounded down at full peak, whichever errs less.
    static Amplitude chooseAmplitude(double ideal, const WfgDacLayout& layout);

    // A parallel-current channel asked for a current while its primary is off
    // hands its set-up to the primary.
    static void fillIdlePrimaries(WfgSetup& setup, const WfgCalibration& cal);
    // Then every parallel-current channel in use drives its primary's
    // waveform at the primary's target, through its own correction (what
    // adjusted holds above target for the channel itself): each amplifier
    // has its own gain and lag, so each is corrected by its own feedback.
    static void copyPrimariesToParallels(WfgSetup& adjusted, const WfgSetup& target, const WfgCalibration& cal);

    // The six channels' words for the requested, target and adjusted set-ups;
    // the adjusted one comes back as synthesized.
    static WfgWaveformSet synthChanData(const WfgSetup& oCdefs, const WfgSetup& tCdefs, const WfgSetup& aCdefs,
                                        const WfgCalibration& cal, const WfgDacLayout& layout);

    // A channel's calibration, or the record's defaults for a channel the
    // calibration does not hold.
    static WfgCalibration::WfgChanCalibration channelCal(const WfgCalibration& cal, int chan);

private:
    static QVector<double> rawCycle(const SynthWaveform& waveform, double phase);
};
