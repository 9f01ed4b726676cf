#pragma once

#include "Projects/Pazzik/PazzikConfig.h"
#include "TestMeasurements.h"

#include <QString>

class MeterFormInfo;
class Service;
class u_WfgSetupUtil;

// Fills the result page's read-only generator widget with one set of
// measurements, laid out for the service and meter form the test ran under
// and for the unit's generator: one voltage for every phase on a
// single-phase or series-parallel generator; the service's phasors, or the
// voltages the meter's elements see, on a three-phase one. A channel whose
// target is 0 reads 0, disabled; a channel the service lacks is hidden.
class TestMeasurementPanel
{
public:
    TestMeasurementPanel() = delete;

    // phaseWord and voltageWord are the page's translations of "PHASE" and
    // "VOLTAGE".
    static void show(u_WfgSetupUtil* widget, const TestMeasurements& shown, const Service& service,
                     const MeterFormInfo& form, PazzikConfig::PZ_SYNTHESIZER_TYPES synth, const QString& phaseWord,
                     const QString& voltageWord);

private:
    static void showSinglePhase(u_WfgSetupUtil* widget, const TestMeasurements& shown, const Service& service,
                                bool seriesParallel, const QString& phaseWord);
    static void showThreePhase(u_WfgSetupUtil* widget, const TestMeasurements& shown, const Service& service,
                               const MeterFormInfo& form, const QString& phaseWord, const QString& voltageWord);
    static void showChannel(u_WfgSetupUtil* widget, int channel, double rms, double phase, bool phaseShown);
    static void showZero(u_WfgSetupUtil* widget, int channel);
};
