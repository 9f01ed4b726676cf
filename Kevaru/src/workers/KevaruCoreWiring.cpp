#include "workers/KevaruCoreWiring.h"

#include "Linux/workers/I_WfgEngine.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruCore.h"
#include "workers/MetrologyEngine.h"
#include "workers/StdPulseOutEngine.h"

namespace {
using Core = KevaruCore;
}

void KevaruCoreWiring::wireEngines(KevaruCore* core, MetrologyEngine* met, StdPulseOutEngine* stp, I_WfgEngine* wfg)
{
    if (wfg) {
        QObject::connect(wfg, &I_WfgEngine::wfgError, core, &Core::deviceError);
        QObject::connect(wfg, &I_WfgEngine::newWfgCal, core, &Core::newWfgEngineCal);
        QObject::connect(wfg, &I_WfgEngine::newWfgSetup, core, &Core::newWfgEngineSetup);
        QObject::connect(core, &Core::wfgPowerOnReq, wfg, &I_WfgEngine::powerOn);
        QObject::connect(core, &Core::wfgPowerOffReq, wfg, &I_WfgEngine::powerOff);
        QObject::connect(core, &Core::wfgSetCalibrationReq, wfg, &I_WfgEngine::setCalibration);
    }
    if (met) {
        QObject::connect(met, &I_MetrologyEngine::metrologyError, core, &Core::deviceError);
        QObject::connect(met, &I_MetrologyEngine::newMetCal, core, &Core::newMetEngineCal);
        QObject::connect(met, &I_MetrologyEngine::tdMeasured, core, &Core::newTdMeasurement);
        QObject::connect(met, &I_MetrologyEngine::fdMeasured, core, &Core::newFdMeasurement);
        if (wfg) {
            QObject::connect(met, &I_MetrologyEngine::tdMeasured, wfg, &I_WfgEngine::newMetTdData);
            QObject::connect(met, &I_MetrologyEngine::fdMeasured, wfg, &I_WfgEngine::newMetFdData);
        }
        QObject::connect(met, &I_MetrologyEngine::gotPulseSig, core, &Core::beep);
        QObject::connect(met, &SampleRingMetrologyEngine::samplesLost, core, &Core::samplesLost);
        if (stp) {
            QObject::connect(met, &I_MetrologyEngine::newMetCal, stp, &I_StdPulseOutEngine::newMetCal);
            QObject::connect(met, &I_MetrologyEngine::newAcquire, stp, &I_StdPulseOutEngine::newAcquire);
            QObject::connect(met, &I_MetrologyEngine::fdMeasured, stp, &I_StdPulseOutEngine::newFdMeasurement);
        }
        QObject::connect(core, &Core::metSetAdcsEnabledReq, met, &I_MetrologyEngine::setAdcEnabled);
        QObject::connect(core, &Core::configChanged, met,
                         [met](const KevaruConfig_2_0_0& c, const KevaruFixedConfig&) { met->configChanged(c); });
        QObject::connect(core, &Core::metSetAndStartAcquireReq, met, &I_MetrologyEngine::setAndStartAcquire);
        QObject::connect(core, &Core::metStopAcquireReq, met, &I_MetrologyEngine::stopAcquire);
        QObject::connect(core, &Core::setProbeRange, met, &I_MetrologyEngine::setProbeRange);
        QObject::connect(core, &Core::metSetCalibrationReq, met, &I_MetrologyEngine::setCalibration);
        QObject::connect(core, &Core::setSumProbeAProbeCRms, met, &MetrologyEngine::setProbesAsCurrentChansReq);
    }
    if (stp)
        QObject::connect(core, &Core::setStdOutPulseReq, stp, &I_StdPulseOutEngine::setStdOutPulse);
}

void KevaruCoreWiring::wireWindow(u_MainWindow* ui, KevaruCore* core)
{
    QObject::connect(ui, &Iu_MainWindow::gotoIdleModeReq, core, &Core::gotoIdleMode);
    QObject::connect(ui, &u_MainWindow::gotoPulseAlignModeReq, core, &Core::gotoPulseAlignMode);
    QObject::connect(ui, &u_MainWindow::gotoSequenceModeReq, core, &Core::gotoSequenceMode);
    QObject::connect(ui, &Iu_MainWindow::cancelSequenceReq, core, &Core::cancelSequence);
    QObject::connect(ui, &Iu_MainWindow::redoTestReq, core, &Core::redoTest);
    QObject::connect(ui, &Iu_MainWindow::skipCurrentTestReq, core, &Core::skipCurrentTest);
    QObject::connect(ui, &u_MainWindow::setUserPreferencesReq, core, &Core::setUserPreferences);
    QObject::connect(ui, &u_MainWindow::setPulseParamsReq, core, &Core::setStdPulseParams);
    QObject::connect(ui, &Iu_MainWindow::setDateTimeReq, core, &Core::setDateTime);
    QObject::connect(ui, &Iu_MainWindow::setNetworkInfoReq, core, &Core::setNetworkInfo);
    QObject::connect(ui, &u_MainWindow::setStationReq, core, &Core::setStationInfo);
    QObject::connect(ui, &Iu_MainWindow::saveTestResultsReq, core, &Core::saveTestResults);
    QObject::connect(ui, &Iu_MainWindow::removeTestResultFromSequenceResultReq, core,
                     &Core::removeTestResultFromSequenceResult);
    QObject::connect(ui, &Iu_MainWindow::beepReq, core, &Core::beep);
    QObject::connect(ui, &u_MainWindow::setProbeRange, core, &Core::setPhaseProbeRange);
    QObject::connect(ui, &u_MainWindow::newTestSessionReq, core, &Core::newTestSession);
    ui->connectPromptAnswers(core);
    QObject::connect(ui, &u_MainWindow::ratioVerificationPopupClosed, core, &Core::ratioVerificationPopupClosed);
    QObject::connect(ui, &Iu_MainWindow::userInteracted, core, &Core::userInteracted);
    QObject::connect(ui, &Iu_MainWindow::resetCalDateReq, core, &Core::resetCalDate);
    QObject::connect(ui, &u_MainWindow::unmountFlashDriveReq, core, &Core::reqUnmountFlashDrive);
    QObject::connect(ui, &u_MainWindow::gotoWfgCalibrationReq, core, &Core::gotoWfgCalMode);
    QObject::connect(ui, &u_MainWindow::gotoAdmCalibrationReq, core, &Core::gotoAdmCalMode);
    QObject::connect(ui, &u_MainWindow::gotoBurdenCalibrationReq, core, &Core::gotoBurdenCalMode);
    QObject::connect(ui, &u_MainWindow::passFailAdmittanceTestResultReq, core, &Core::passFailAdmittanceTestResult);
    QObject::connect(ui, &u_MainWindow::passFailBurdenRatioTestResultReq, core, &Core::passFailBurdenRatioTestResult);
    QObject::connect(ui, &u_MainWindow::passFailCtVerificationTestResultReq, core,
                     &Core::passFailCtVerificationTestResult);
    QObject::connect(ui, &u_MainWindow::passFailVtVerificationTestResultReq, core,
                     &Core::passFailVtVerificationTestResult);
    QObject::connect(core, &Core::systemStatusChanged, ui, &u_MainWindow::systemStatusUpdated);
    QObject::connect(core, &Core::userPrefChanged, ui, &u_MainWindow::userPrefUpdated);
    QObject::connect(core, &Core::configChanged, ui, &u_MainWindow::configUpdated);
}
