#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/currentModeFlags.h"

#include <QString>
#include <QStringList>

class I_WfgEngine;

// What every mode and test that drives the generator asks of a setup:
// completing it from the service and the meter in the first socket,
// checking it against the service, the meter's class and the unit's
// synthesizer, the power it delivers to the meter form, the seconds per
// meter pulse, and which currents are inverted. It reads the core's status,
// configuration and generator calibration (held by reference) and changes
// nothing but its in/out arguments; runs on the core's thread.
class GeneratorSetupRules
{
public:
    // engine: the last check of a setup; none skips it.
    GeneratorSetupRules(const PazzikStatus& status, const PazzikConfig& config, const WfgCalibration& wfgCal,
                        I_WfgEngine* engine);

    ErrorCodeString verifyWfgSetup(QString wfgSetupName, const WfgSetup& setup, const Service& service) const;
    void updateWfgSetup(QString& wfgSetupName, WfgSetup& setup, const Service& service) const;
    double calculateTotalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const;
    double calculateSecondsPerPulse(const WfgSetup& setup, TestSetup::MeasureType measureType, double meterKt) const;
    static QString getUnitString(TestSetup::MeasureType measureType, TestSetup::TestType testType);
    void invertCurrentModeBasedOnPhase(const WfgSetup& setup, currentModeFlags& iModes) const;
    // 1-based; 0 when every socket holds a meter or a bypass cover.
    int getNumFirstUnpopulatedSocket() const;

    static const QStringList& bcElmentSetups();

private:
    Meter meterOfReference() const;
    double meterClassOfReference() const;
    WfgSetup loadPoint(const QString& name, const Service& service) const;
    bool isSinglePhaseUnit() const { return config.synthType == PazzikConfig::SinglePhaseUnit; }

    const PazzikStatus& status;
    const PazzikConfig& config;
    const WfgCalibration& wfgCal;
    I_WfgEngine* engine;
};
