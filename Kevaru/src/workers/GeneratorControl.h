#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/staticStructs/Service.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QObject>

class I_WfgEngine;

// The generator and the metrology acquisition as the procedures drive them:
// the waveforms made and checked for the station's meter, the orders to the
// engines (as requests the core passes on to them), what the generator last
// reported and whether the unit's relays go back once it is off. Lives on
// the core's thread; the records are the core's and outlive it.
class GeneratorControl : public QObject
{
    Q_OBJECT

public:
    GeneratorControl(KevaruStatus& status, const KevaruPreferences1_0_1& prefs, const KevaruConfig_2_0_0& config,
                     const WfgCalibration_1_0_0& wfgCal, I_WfgEngine* wfg, QObject* parent = nullptr);

    Service stationService() const;
    void prepareWfgSetup(const QString& name, WfgSetup& setup, const Service& service) const;
    ErrorCodeString checkWfgSetup(const QString& name, const WfgSetup& setup) const;
    double totalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const;
    double secondsPerPulse(const WfgTarget& target, TestSetup::MeasureType measureType) const;

    void powerOn(const WfgTarget& target, bool resetMetrology, bool errorDetect, bool applyCorrections,
                 bool enableLineLock);
    void powerOff(bool waitForWfg);
    // The generator's report of what it drives; true when it is off and the
    // unit's relays are due back.
    bool takeReport(const WfgSetup& setup);
    const WfgSetup& reported() const { return reportedSetup; }
    bool restoringAfterWfg() const { return restoreAfterOff; }

    void startAcquire(qint32 pulses, qint32 seconds, bool start);
    // Form 3S reads its currents on the probe inputs when the preferences
    // ask for it and every probe is plugged in; checked on every result.
    void followProbes();
    void startAdmittanceAcquire(qint32 phase, qint32 seconds);
    double fdsPerSecond() const { return expectedFdsPerSecond; }
    WfgTarget admittanceTestTone() const;
    void resetConverters();

    WfgCalibration_1_0_0 emptyWfgCalibration() const;
    quint32 datapointMask() const;

signals:
    void powerOnRequested(const WfgSetup& setup, bool errDetect, bool applyRmsCorrections, bool applyPhaseCorrections,
                          bool enableLineLock, const eLambda& retLambda);
    void powerOffRequested(bool force, const eLambda& retLambda);
    void acquireRequested(const MetAcquire& acquire, bool start, const eLambda& retLambda);
    void adcsEnabledRequested(bool enabled);
    void probesAsCurrentsRequested(bool enabled);

private:
    KevaruStatus& status;
    const KevaruPreferences1_0_1& prefs;
    const KevaruConfig_2_0_0& config;
    const WfgCalibration_1_0_0& wfgCal;
    I_WfgEngine* WFG;
    WfgSetup reportedSetup;
    double expectedFdsPerSecond = 15.0;
    bool restoreAfterOff = false;
};
