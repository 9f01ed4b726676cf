#include "workers/DromilCoreWiring.h"

#include "Linux/workers/CoreMetrologyLinks.h"
#include "workers/ChargerController.h"
#include "workers/DromilCore.h"
#include "workers/MetrologyEngine.h"
#include "workers/SerialComm.h"
#include "Linux/workers/I_StdPulseOutEngine.h"
#include "workers/UnitMonitor.h"

void DromilCoreWiring::wireWorkers(DromilCore* core, const Workers& w)
{
    wireTestFlows(core, w);
    if (w.met) {
        CoreMetrologyLinks::connect(w.met, core);
        QObject::connect(w.met, &I_MetrologyEngine::newMetCal, core, &DromilCore::newMetCal);
        QObject::connect(w.met, &SampleRingMetrologyEngine::samplesLost, core, &DromilCore::samplesLost);
        QObject::connect(core, &DromilCore::metSetAdcsEnabled, w.met, &I_MetrologyEngine::setAdcEnabled);
        QObject::connect(core, &DromilCore::metSetAndStartAcquireReq, w.met, &I_MetrologyEngine::setAndStartAcquire);
        QObject::connect(core, &DromilCore::metSetCalibrationReq, w.met, &I_MetrologyEngine::setCalibration);
        QObject::connect(core, &DromilCore::metStopAcquireReq, w.met, &I_MetrologyEngine::stopAcquire);
    }
    if (w.met && w.ccm)
        QObject::connect(w.met, &I_MetrologyEngine::tdMeasured, w.ccm,
                         [waiting = w.ccm->waitingTdResults()](const MetTdResults& results) { waiting->put(results); },
                         Qt::DirectConnection);
    if (w.met && w.scm)
        QObject::connect(w.met, &I_MetrologyEngine::tdMeasured, w.scm,
                         [waiting = w.scm->waitingTdResults()](const MetTdResults& results) { waiting->put(results); },
                         Qt::DirectConnection);
    if (w.ccm) {
        // The controller's status at each of its ticks, which the core only keeps.
        core->takeWhenActing(w.ccm, &ChargerController::newCcmStatus, &DromilCore::newCcmStatus);
        QObject::connect(core, &DromilCore::userPrefChanged, w.ccm, &ChargerController::userPrefChanged);
        QObject::connect(core, &DromilCore::configChanged, w.ccm, &ChargerController::configChanged);
    }
    if (w.ccm && w.scm) {
        QObject::connect(w.ccm, &ChargerController::newCcmStatus, w.scm,
                         [waiting = w.scm->waitingCcmStatus()](const ChargerControllerStatus& status) {
                             waiting->put(status);
                         },
                         Qt::DirectConnection);
        QObject::connect(w.ccm, &ChargerController::gfciSetCpStateReq, w.scm, &SerialComm::gfciSetCpState);
        QObject::connect(w.ccm, &ChargerController::gfciSetActuatorLockReq, w.scm, &SerialComm::gfciSetActuatorLocked);
        QObject::connect(w.ccm, &ChargerController::gfciSetVehChargePermReq, w.scm, &SerialComm::gfciSetVehChargePerm);
        QObject::connect(w.scm, &SerialComm::newScmGfciStatus, w.ccm,
                         [waiting = w.ccm->waitingGfciStatus()](const SerialComGfciStatus& status) {
                             waiting->put(status);
                         },
                         Qt::DirectConnection);
        QObject::connect(w.scm, &SerialComm::newScmPerifStatus, w.ccm,
                         [waiting = w.ccm->waitingPerifStatus()](const SerialComPerifStatus& status) {
                             waiting->put(status);
                         },
                         Qt::DirectConnection);
    }
    if (w.scm) {
        QObject::connect(core, &DromilCore::userPrefChanged, w.scm, &SerialComm::userPrefChanged);
        QObject::connect(core, &DromilCore::configChanged, w.scm, &SerialComm::configChanged);
    }
    if (w.met && w.stp)
        w.stp->takeResultsFrom(w.met);
    if (w.stp)
        QObject::connect(core, &DromilCore::stpSetStdOutPulseReq, w.stp, &I_StdPulseOutEngine::setStdOutPulse);
    if (w.mon) {
        QObject::connect(w.mon, &UnitMonitor::monitorError, core, &DromilCore::deviceError);
        // Ten a second: they wait for the core's next tick.
        core->takeWhenActing(w.mon, &UnitMonitor::newMonStatus, &DromilCore::newMonStatus);
        core->takeWhenActing(w.mon, &UnitMonitor::newLightSensorValue, &DromilCore::newLightSensorValue);
        if (w.met)
            QObject::connect(w.mon, &UnitMonitor::newTemperatures, w.met, &MetrologyEngine::updateTemperatures);
    }
    if (w.scm) {
        QObject::connect(w.scm, &SerialComm::scmError, core, &DromilCore::deviceError);
        // Each poll's statuses, which the core only keeps: they wait for its next tick.
        core->takeWhenActing(w.scm, &SerialComm::newScmGfciStatus, &DromilCore::newScmGfciStatus);
        core->takeWhenActing(w.scm, &SerialComm::newScmPerifStatus, &DromilCore::newScmPerifStatus);
        QObject::connect(core, &DromilCore::gfciSetTeslaAcEnableReq, w.scm, &SerialComm::gfciSetTeslaAcEnable);
        if (w.mon)
            QObject::connect(w.scm, &SerialComm::newPerifTemps, w.mon, &UnitMonitor::updatePerifTemps);
    }
}

// The sequencer's requests to the workers and their errors.
void DromilCoreWiring::wireTestFlows(DromilCore* core, const Workers& w)
{
    using C = DromilCore;
    if (w.ccm) {
        QObject::connect(core, &C::ccmStartTestReq, w.ccm, &ChargerController::startTest);
        QObject::connect(core, &C::ccmStopTestReq, w.ccm, &ChargerController::stopTest);
        QObject::connect(core, &C::ccmExitErrorReq, w.ccm, &ChargerController::exitFromError);
        QObject::connect(core, &C::ccmUpdateChargeValuesReq, w.ccm, &ChargerController::updateChargeValues);
        QObject::connect(core, &C::ccmSetBattPercentReq, w.ccm, &ChargerController::setBattPercent);
        QObject::connect(w.ccm, &ChargerController::testingError, core, &C::testingError);
    }
    if (w.scm) {
        QObject::connect(core, &C::perifInitReq, w.scm, &SerialComm::perifInit);
        QObject::connect(core, &C::perifStopReq, w.scm, &SerialComm::perifStop);
        QObject::connect(core, &C::perifExitErrorReq, w.scm, &SerialComm::perifExitFromError);
        QObject::connect(core, &C::gfciExitErrorReq, w.scm, &SerialComm::gfciExitFromError);
        QObject::connect(core, &C::gfciSetGfciTestingEnableReq, w.scm, &SerialComm::gfciSetGfciTestEnabled);
        QObject::connect(core, &C::gfciSetDiodeBypassEnableReq, w.scm, &SerialComm::gfciSetDiodeBypassEnabled);
        QObject::connect(core, &C::gfciSetCpStateReq, w.scm, &SerialComm::gfciSetCpState);
        QObject::connect(core, &C::gfciSetActuatorLockReq, w.scm, &SerialComm::gfciSetActuatorLocked);
        QObject::connect(core, &C::gfciSetModeReq, w.scm, &SerialComm::gfciSetMode);
        QObject::connect(core, &C::mitmSetProxSwitchBtnReq, w.scm, &SerialComm::mitmSetProxSwitchBtn);
        QObject::connect(w.scm, &SerialComm::testingError, core, &C::testingError);
    }
}
