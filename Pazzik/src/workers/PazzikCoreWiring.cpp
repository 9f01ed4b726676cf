#include "workers/PazzikCoreWiring.h"

#include "Linux/drivers/SharedClientRows.h"
#include "ui/u_MainWindow.h"
#include "workers/MetrologyEngine.h"
#include "workers/PazzikCore.h"

void PazzikCoreWiring::wireWorkers(PazzikCore* core, const Workers& w)
{
    if (w.met) {
        QObject::connect(w.met, &I_MetrologyEngine::metrologyError, core, &PazzikCore::deviceError);
        QObject::connect(w.met, &I_MetrologyEngine::newMetCal, core, &PazzikCore::newMetEngineCal);
        QObject::connect(w.met, &I_MetrologyEngine::tdMeasured, core, &PazzikCore::newTdMeasurement);
        QObject::connect(w.met, &I_MetrologyEngine::fdMeasured, core, &PazzikCore::newFdMeasurement);
        QObject::connect(w.met, &I_MetrologyEngine::gotPulseSig, core, &PazzikCore::beep);
        QObject::connect(core, &PazzikCore::configChanged, w.met, &MetrologyEngine::configUpdated);
        QObject::connect(core, &PazzikCore::metSetAdcsEnabledReq, w.met, &I_MetrologyEngine::setAdcEnabled);
        QObject::connect(core, &PazzikCore::metSetAndStartAcquireReq, w.met, &I_MetrologyEngine::setAndStartAcquire);
        QObject::connect(core, &PazzikCore::metStopAcquireReq, w.met, &I_MetrologyEngine::stopAcquire);
        QObject::connect(core, &PazzikCore::metSetCalibration, w.met, &I_MetrologyEngine::setCalibration);
    }
    if (w.ui) {
        QObject::connect(core, &PazzikCore::systemStatusChanged, w.ui, &u_MainWindow::systemStatusUpdated);
        QObject::connect(core, &PazzikCore::userPrefChanged, w.ui, &u_MainWindow::userPrefUpdated);
        QObject::connect(core, &PazzikCore::configChanged, w.ui, &u_MainWindow::configUpdated);
    }
}

void PazzikCoreWiring::wireWindow(u_MainWindow* ui, PazzikCore* core)
{
    QObject::connect(ui, &Iu_MainWindow::gotoIdleModeReq, core, &PazzikCore::gotoIdleMode);
    QObject::connect(ui, &u_MainWindow::setUserPreferencesReq, core, &PazzikCore::setUserPreferences);
    QObject::connect(ui, &Iu_MainWindow::setDateTimeReq, core, &PazzikCore::setDateTime);
    QObject::connect(ui, &u_MainWindow::setNetworkInfoReq, core, &PazzikCore::setNetworkInfo);
    QObject::connect(ui, &u_MainWindow::setMeterInfoReq, core, &PazzikCore::setMeterInfo);
    ui->connectPromptAnswers(core);
    QObject::connect(ui, &Iu_MainWindow::resetCalDateReq, core, &PazzikCore::resetCalDate);
    QObject::connect(ui, &u_MainWindow::unmountFlashDriveReq, core, &PazzikCore::reqUnmountFlashDrive);
    QObject::connect(ui, &u_MainWindow::backupDbReq, core, &PazzikCore::reqBackupDb);
}

void PazzikCoreWiring::wireJsonClient(I_JsonClient* client, PazzikCore* core, MetrologyEngine* met, u_MainWindow* ui)
{
    QObject::connect(client, &I_JsonClient::setDateTimeReq, core, &PazzikCore::setDateTime);
    QObject::connect(client, &I_JsonClient::beepReq, core, &PazzikCore::beep);
    QObject::connect(client, &I_JsonClient::gotoIdleModeReq, core, &PazzikCore::gotoIdleMode);
    QObject::connect(client, &I_JsonClient::databaseUpdated, core, &PazzikCore::databaseUpdated);
    SharedClientRows::wirePromptAnswers(client, core);
    SharedClientRows::wireEngine(client, met);
    SharedClientRows::wireWindow(client, ui);
}
