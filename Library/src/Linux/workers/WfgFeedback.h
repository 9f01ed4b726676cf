#pragma once

#include "Common/drivers/math/BufferedStatsCalculator.h"
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/workers/WfgDacLayout.h"
#include "Linux/workers/WfgLimits.h"
#include "Linux/workers/WfgWaveformSet.h"

#include <QVector>

#include <array>
#include <vector>

// What the metrology engine measured of the generator's outputs, and what it
// means: rolling RMS and phase statistics per channel, outputs that stay out
// of their limits (a short on a voltage, an open current loop), amplifiers
// whose RMS jumps about, and the amplitude and phase corrections that bring
// the outputs onto their target. Each check answers with the errors to report
// and the set-up to play instead; the engine acts on them.
class WfgFeedback
{
public:
    static constexpr int channels = WfgWaveformSet::channels;
    static constexpr int rmsWindow = 60;
    static constexpr int phaseWindow = 15;
    static constexpr int skippedTdResults = 16;
    static constexpr int skippedFdResults = 4;
    static constexpr int fdResultsBetweenCorrections = 30;
    static constexpr int defaultMaxErrors = 5;
    static constexpr double nSampleLimitMultiplier = 1.0 / 3.0;
    static constexpr double stdDevLimit = 1.1;

    struct Outcome
    {
        QVector<ErrorCodeString> errors; // to report, in order
        WfgSetup setup;                  // what should play instead
    };

    struct Correction : Outcome
    {
        bool inSpec = true;
        ErrorCodeString err; // the last channel that cannot reach its target
    };

    // What the checks compare with: the waveform now playing and the unit.
    struct Playing
    {
        const WfgWaveformSet& set;
        const WfgCalibration& cal;
        const WfgLimits& limits;
        const WfgDacLayout& layout;
        qint64 runningMs;
    };

    WfgFeedback();

    // A new waveform starts: counters from 0; the windows start empty unless
    // a channel goes on playing (then they keep what they learnt).
    void reset(bool keepWindows);

    // Time-domain results: the first ones after a reset are not counted.
    bool countsTd() const { return tdCounter >= skippedTdResults; }
    void feedRms(const MetTdResults& results);
    void tdSeen() { ++tdCounter; }
    Outcome checkForRmsErrors(const MetTdResults& results, const Playing& playing, int maxErrors);
    Outcome checkForStdevs(const Playing& playing) const;
    bool rmsWindowHolds(int values) const { return tdRmsStats[0].getNum() >= values; }

    // Frequency-domain results: phases once the first ones have passed, and a
    // correction due at most every 30 results.
    bool countsFd() const { return fdCounter >= skippedFdResults; }
    void feedPhase(const MetFdResults& results);
    bool correctionDue() const { return fdCounter - fdCounterLastCorrection >= fdResultsBetweenCorrections; }
    void fdSeen() { ++fdCounter; }
    void markCorrection() { fdCounterLastCorrection = fdCounter; }
    Correction checkForCorrections(const Playing& playing, bool rmsCorrections, bool phiCorrections) const;

    bool anyChannelError() const;
    qint32 channelErrors(int chan) const { return chanErrors[size_t(chan)]; }
    double averageRms(int chan) const { return tdRmsStats[size_t(chan)].getAvg(); }
    double averagePhase(int chan) const { return fdPhaseStats[size_t(chan)].getAvg(); }
    qint32 tdCount() const { return tdCounter; }
    qint32 fdCount() const { return fdCounter; }

private:
    std::vector<BufferedStatsCalculator> tdRmsStats;
    std::vector<BufferedStatsCalculatorPhase> fdPhaseStats;
    std::array<qint32, channels> chanErrors{};
    qint32 tdCounter = 0;
    qint32 fdCounter = 0;
    qint32 fdCounterLastCorrection = 0;
};
