/*
 * Turns one comparison's readings into at most one fault message and reports it only once faults
 * persist. The readings are first reduced to named yes/no conditions, which a table of predicates
 * then tests from top to bottom, with a separate column for demagnetisation mode. firstFault()
 * keeps no state, while check() adds the count of faulty comparisons in a row, so it must be
 * called once per comparison on the same object.
 */
#include "workers/BoraltFaultCheck.h"

#include "Common/drivers/math/euclideanModulo.h"

#include <QDebug>

#include <cmath>

namespace {
// Every limit is evaluated once per comparison, so the table rows combine plain flags and never
// touch the readings.
struct Conditions
{
    bool refRmsBelowZP, refRmsAboveThreshold, refRmsAboveMax;
    bool tutRmsBelowZP, tutRmsAboveThreshold, tutRmsAboveMax;
    bool errRmsAboveMax, tutPhaseHigh, rcfOut, refRmsOrTutAboveThreshold;
    bool refWayAboveThreshold, harmonicsHigh, tutMeasCompDiff, tempHigh;
};

Conditions conditions(const BoraltFaultCheck::Reading& r, const YarloModel& m)
{
    const YarloBoralt& b = r.live;
    Conditions c{};
    c.refRmsBelowZP = b.rmsRef < m.zeroPointRms();
    c.refRmsAboveThreshold = b.rmsRef >= m.hamMinRef();
    c.refRmsAboveMax = b.rmsRef >= m.maxRefRms();
    c.tutRmsBelowZP = b.rmsTutMeasured < m.zeroPointRms();
    c.tutRmsAboveThreshold = b.rmsTutMeasured >= m.hamMinRef();
    c.tutRmsAboveMax = b.rmsTutMeasured >= m.maxRefRms();
    c.errRmsAboveMax = b.rmsErrChan >= m.maxErrRms();
    c.tutPhaseHigh = std::abs(wrapPhase180(b.phaseTutMeasured)) > 90;
    // Both ends count as in range: 0.85 and 1.15 pass, 0.84 and 1.16 do not.
    c.rcfOut = b.rcfMeasured < 0.85 || b.rcfMeasured > 1.15;
    c.refRmsOrTutAboveThreshold = c.refRmsAboveThreshold || c.tutRmsAboveThreshold;
    // Harmonics are judged only from 20 times the minimum reference on; below that the row stays
    // silent whatever the distortion.
    c.refWayAboveThreshold = b.rmsRef >= 20 * m.hamMinRef();
    c.harmonicsHigh = r.thdRef > 0.1 || r.thdTut > 0.1;
    // Relative difference of more than 1 %: computed 0.98 against measured 1.00 gives 0.02 and
    // sets the flag. A measured value of zero gives infinity, which sets it, or NaN when both are
    // zero, which does not.
    c.tutMeasCompDiff = std::abs(1 - b.rmsTutComputed / b.rmsTutMeasured) > 0.01;
    c.tempHigh = r.temperatures.isTooHot(100);
    return c;
}

struct FaultRow
{
    // Plain function pointers, so the lambdas in the table must stay without captures.
    bool (*normal)(const Conditions&);
    // In demagnetisation mode; null when the row is not tried there.
    bool (*demag)(const Conditions&);
    const char* message;
};

// In order of precedence.
const FaultRow faultTable[] = {
    {[](const Conditions& c) { return c.refRmsAboveMax; }, [](const Conditions& c) { return c.refRmsAboveMax; },
     "Reference is too high!"},
    {[](const Conditions& c) { return c.errRmsAboveMax; }, [](const Conditions& c) { return c.errRmsAboveMax; },
     "Error channel is too high!"},
    {[](const Conditions& c) { return c.tutRmsAboveMax; }, [](const Conditions& c) { return c.tutRmsAboveMax; },
     "Tut is too high!"},
    {[](const Conditions& c) { return c.refRmsAboveThreshold && c.tutRmsBelowZP; },
     [](const Conditions& c) { return c.refRmsAboveThreshold && c.tutRmsBelowZP; }, "Open secondary!"},
    {[](const Conditions& c) { return c.refRmsBelowZP && c.tutRmsAboveThreshold; },
     [](const Conditions& c) { return c.refRmsBelowZP && c.tutRmsAboveThreshold; }, "Reference channel is invalid!"},
    {[](const Conditions& c) { return c.tutPhaseHigh && c.refRmsOrTutAboveThreshold && c.rcfOut; }, nullptr,
     "Wrong ratio and polarity!"},
    {[](const Conditions& c) { return c.tutPhaseHigh && c.refRmsOrTutAboveThreshold; },
     [](const Conditions& c) { return c.tutPhaseHigh && c.refRmsAboveThreshold; }, "Wrong polarity!"},
    {[](const Conditions& c) { return c.refRmsOrTutAboveThreshold && c.rcfOut; }, nullptr, "Ratio mismatch!"},
    {[](const Conditions& c) { return c.refWayAboveThreshold && c.harmonicsHigh; }, nullptr,
     "High distortion / harmonics!"},
    {[](const Conditions& c) { return c.refRmsAboveThreshold && c.tutMeasCompDiff; }, nullptr,
     "Tut direct vs computed do not match!"},
    {[](const Conditions& c) { return c.tempHigh; }, [](const Conditions& c) { return c.tempHigh; },
     "Temperature is high!"},
};
}

ErrorCodeString BoraltFaultCheck::firstFault(const Reading& reading, const YarloModel& model)
{
    const Conditions c = conditions(reading, model);
    const bool demag = reading.mode == YarloStatus::YRL_MODE_DEMAG;
    for (const FaultRow& row : faultTable) {
        // A row without a demagnetisation test is skipped in that mode, so ratio, harmonics and
        // computed-value faults cannot appear there.
        const auto test = demag ? row.demag : row.normal;
        if (test && test(c))
            return ErrorCodeString(ERR_YARLO_BORALT, QString::fromLatin1(row.message));
    }
    return ErrorCodeString();
}

ErrorCodeString BoraltFaultCheck::check(const Reading& reading, const YarloModel& model, qint64 elapsedMs)
{
    const bool calibrationMode = reading.mode == YarloStatus::YRL_MODE_EXT_CALIBRATION
                                 || reading.mode == YarloStatus::YRL_MODE_EXT_CALIBRATION_1A;
    if (calibrationMode || reading.calibrationInvalid) {
        // Comparisons that are not checked also break the sequence, so counting starts afresh
        // afterwards.
        errCount = 0;
        return ErrorCodeString();
    }
    const ErrorCodeString fault = firstFault(reading, model);
    if (fault.errorCode == ERR_NONE) {
        errCount = 0;
        return fault;
    }
    qWarning().noquote() << Q_FUNC_INFO << fault.toString() << elapsedMs;
    // The count does not depend on which fault matched: polarity, ratio, polarity reaches 3 and
    // returns the third one. It keeps growing after that, so each further faulty comparison is
    // reported until a good one resets it.
    ++errCount;
    return errCount >= reportFrom ? fault : ErrorCodeString();
}
