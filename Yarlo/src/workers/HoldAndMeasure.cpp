/*
 * Runs a timed measurement as a small state machine whose state lives in the caller's status.
 * refusal() tells whether a run may begin, start() empties the statistics and enters settling, and
 * step() then moves on with each new comparison until the summary buffer is full. The caller sets
 * the holding and idle states itself; the object keeps only the statistics and the settling count.
 */
#include "workers/HoldAndMeasure.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/math/euclideanModulo.h"

using S = YarloStatus;

ErrorCodeString HoldAndMeasure::refusal(const YarloStatus& status, const YarloModel& model)
{
    const auto refuse = [](const QString& message) { return ErrorCodeString(ERR_INTERNAL, message); };
    if (status.unitTooHot)
        return refuse(QStringLiteral("Unit is not cool enough to use!"));
    if (status.needToRampDownFirst)
        return refuse(QStringLiteral("Ramp down current first!"));
    const bool calibrating = status.operatingMode == S::YRL_MODE_EXT_CALIBRATION
                             || status.operatingMode == S::YRL_MODE_EXT_CALIBRATION_1A;
    // The external calibration modes skip the board checks below, but heat and a pending ramp-down
    // still refuse them.
    if (calibrating)
        return ErrorCodeString();
    if (!status.disconnectedBoards.isEmpty())
        return refuse(QStringLiteral("One or more internal boards are disconnected!"));
    if (model.hasActiveCompensation() && status.activeCompStatus.operatingMode != 1)
        return refuse(QStringLiteral("Active compensation is not compensating yet!"));
    // A burden reported as not valid is not waited for, neither here nor while settling.
    if (model.hasActiveBurden() && !status.activeBurdenStatus.isNotValidBurden()
        && !status.activeBurdenStatus.isWithinTolerance())
        return refuse(QStringLiteral("Active burden is not yet within tolerance!"));
    return ErrorCodeString();
}

bool HoldAndMeasure::runInProgress(const YarloStatus& status)
{
    // Holding is not in progress, because the summary is already complete.
    return status.holdAndMeasureMode == S::YRL_HAM_SETTLING || status.holdAndMeasureMode == S::YRL_HAM_MEASURING;
}

void HoldAndMeasure::start(qint32 seconds, double lineFrequency, YarloStatus& status)
{
    // A result every four cycles of the line: fewer a second on a 50 Hz line.
    const qint32 samples = qint32(seconds * expectedFdsPerSecond * lineFrequency / instrumentLineFrequency);
    boraltSummary.clearStats();
    // A 10 s run gives 10 * 15 = 150 samples on a 60 Hz line and 125 on a 50 Hz line; a fraction
    // is cut off.
    boraltSummary.resizeBuffer(samples);
    status.boraltSummaryAvg = YarloBoralt();
    status.boraltSummaryStd = YarloBoralt();
    burdenSummary.clearStats();
    burdenSummary.resizeBuffer(samples);
    status.burdenSummaryAvg = YarloBurden();
    status.burdenSummaryStd = YarloBurden();
    status.holdAndMeasureMode = S::YRL_HAM_SETTLING;
}

HoldAndMeasure::Step HoldAndMeasure::step(YarloStatus& status, const YarloModel& model, bool newResult)
{
    switch (status.holdAndMeasureMode) {
    case S::YRL_HAM_IDLE:
        // The count is reset here and not in start(), so an idle step between two runs gives the
        // next one a fresh count.
        settlingCounter = 0;
        return Going;
    case S::YRL_HAM_SETTLING:
        if (newResult)
            settle(status, model);
        return Going;
    case S::YRL_HAM_MEASURING:
        return newResult && measure(status) ? SummaryComplete : Going;
    case S::YRL_HAM_HOLDING:
        return Going;
    default:
        return UnknownState;
    }
}

void HoldAndMeasure::settle(YarloStatus& status, const YarloModel& model)
{
    // Counted before the burden test, so results that arrive while the burden adjusts use up the
    // settling allowance too.
    ++settlingCounter;
    const ActiveBurdenStatus& burdenBoard = status.activeBurdenStatus;
    // An active burden still adjusting holds the run, however long it takes.
    if (model.hasActiveBurden() && !burdenBoard.isNotValidBurden() && !burdenBoard.compStatus.stopAdjusting)
        return;
    // A deviation of 0.02 on an average of 4 is 0.5 % and ends settling at once. A noisier
    // reference goes on to measuring at the fifth result, as does a NaN from a zero average, which
    // fails the first comparison.
    const double stdevPercent = status.boraltStd.rmsRef / status.boraltAvg.rmsRef * 100;
    if (stdevPercent <= 1 || settlingCounter > 4)
        status.holdAndMeasureMode = S::YRL_HAM_MEASURING;
}

bool HoldAndMeasure::measure(YarloStatus& status)
{
    boraltSummary.computeStats(status.boraltLive);
    // The averages are published after each result, so the status shows the summary building up.
    status.boraltSummaryAvg = boraltSummary.getAverage();
    status.boraltSummaryStd = boraltSummary.getStdev();
    burdenSummary.computeStats(status.burdenLive);
    status.burdenSummaryAvg = burdenSummary.getAverage();
    status.burdenSummaryStd = burdenSummary.getStdev();
    status.burdenSummaryAvg.impedancePhase = wrapPhase180(status.burdenSummaryAvg.impedancePhase);
    status.burdenSummaryStd.impedancePhase = wrapPhase180(status.burdenSummaryStd.impedancePhase);
    // The reference channel's fill level stands for both summaries, which start() sized alike.
    // With 125 samples the first 124 results return false.
    if (boraltSummary.rmsRef.getNum() < boraltSummary.rmsRef.getBufferSize())
        return false;
    // One key shared by all four records ties the averages and deviations of a run together.
    const qint64 measurementId = DatabaseHandle::generateUniqueKey();
    status.boraltSummaryAvg.measurementId = measurementId;
    status.boraltSummaryStd.measurementId = measurementId;
    status.burdenSummaryAvg.measurementId = measurementId;
    status.burdenSummaryStd.measurementId = measurementId;
    return true;
}
