#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "workers/DriveModeEntry.h"

#include <QDateTime>

#include <functional>

// The two service modes: external calibration (the socket modules in their
// calibration mode and the acquisition set up, for a remote client to
// calibrate the metrology) and generator calibration (an empty calibration
// loaded, the amplifiers driven at a quarter of the DAC range through the
// power process, measured for five seconds of results, the new gains and
// phase corrections stored by the engine). Entry checks in their fixed order
// and one step a tick; each request's step waits for its answer. Runs on the
// core's thread; the core supplies the requests as hooks and keeps the step.
class UnitCalibrationModes
{
public:
    enum EXTERNAL_CAL_MODE_STATE : qint32 { ECAL_INIT = 0, ECAL_ADC_RESET = 1, ECAL_NOP = 2 };
    enum WFG_CALIBRATION_STATE : qint32 {
        WCAL_INIT = 0,
        WCAL_POWER_ON = 1,
        WCAL_STABALIZING = 2,
        WCAL_SET_CAL = 3,
        WCAL_END = 4,
    };

    struct Requests
    {
        std::function<void(const eLambda&)> setMcDevicesExternalCalMode;
        // setAndStartAcquire with no pulses, no seconds and no callback.
        std::function<void(const WfgSetup&, bool start)> startAcquire;
        std::function<void(bool enabled)> metSetAdcsEnabled;
        std::function<void(const WfgCalibration&, bool saveToFile, const eLambda&)> wfgSetCalibration;
        std::function<void(const QString& name, const WfgSetup&, bool resetMet, bool enableCorrections)> startPowerOn;
        std::function<void()> startPowerOff;
        std::function<bool()> powerBusy;
        // The engine's DAC data-point mask.
        std::function<quint32()> datapointMask;
        // Frequency-domain results a second for a setup.
        std::function<double(const WfgSetup&)> fdsPerSecond;
        std::function<QDateTime()> now;
        std::function<void(const ErrorCodeString&)> deviceError;
        // Idle, then this error prompt.
        std::function<void(const QString& message)> internalError;
        // Idle, then this information prompt.
        std::function<void(const QString& message)> finished;
    };

    UnitCalibrationModes(const PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                         WfgCalibration& wfgCal, Requests requests);

    // Success, or the first refusal.
    ErrorCodeString checkExternal(const DriveModeEntry::PendingErrors& errors) const;
    ErrorCodeString checkWfg(const DriveModeEntry::PendingErrors& errors) const;

    void processExternalCalibrationMode(qint32& subState);
    void processWfgCalibrationMode(qint32& subState);
    // Records the metrology lost while the generator calibration drives or
    // measures: its averages are not the amplifiers' any more. The
    // calibration fails with its reason, the generator goes back to the
    // calibration it had and nothing is stored.
    void samplesLost(qint32& subState);

    // The measurement waits this many results after the power-on.
    qint32 stabilisingTicks() const { return subStateCounter; }

private:
    eLambda answerClearing(bool& waitingFlag, const char* signature);
    double driveCounts() const;
    WfgSetup calibrationSetup() const;

    const PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    WfgCalibration& wfgCal;
    Requests requests;
    bool extWaitingForScm = false;
    bool waitingForWfg = false;
    bool calibrationSaved = false;
    qint32 subStateCounter = 0;
    WfgSetup cdefs;
    WfgCalibration calibrationBefore;
};
