#include "ui/DromilWindowWiring.h"

#include "Linux/ui/WindowCoreLinks.h"
#include "drivers/JsonClient.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilCore.h"
#include "workers/SerialComm.h"

void DromilWindowWiring::wire(u_MainWindow* ui, DromilCore* core, SerialComm* scm)
{
    QObject::connect(ui, &Iu_MainWindow::gotoSequenceModeReq, core, &DromilCore::gotoSequenceMode);
    QObject::connect(ui, &Iu_MainWindow::cancelSequenceReq, core, &DromilCore::cancelSequence);
    QObject::connect(ui, &Iu_MainWindow::redoTestReq, core, &DromilCore::redoTest);
    QObject::connect(ui, &Iu_MainWindow::skipCurrentTestReq, core, &DromilCore::skipCurrentTest);
    QObject::connect(ui, &Iu_MainWindow::saveTestResultsReq, core, &DromilCore::saveTestResults);
    QObject::connect(ui, &Iu_MainWindow::gotoIdleModeReq, core, &DromilCore::gotoIdleMode);
    QObject::connect(ui, &u_MainWindow::setUserPreferencesReq, core, &DromilCore::setUserPreferences);
    QObject::connect(ui, &u_MainWindow::setConfigurationReq, core, &DromilCore::setConfiguration);
    // The charger and port chosen on the main menu's charger panel.
    QObject::connect(ui, &u_MainWindow::setEvseChargerReq, core, &DromilCore::setEvseCharger);
    QObject::connect(ui, &u_MainWindow::gotoDornel7CalModeReq, core, &DromilCore::gotoDornel7CalMode);
    QObject::connect(ui, &Iu_MainWindow::resetCalDateReq, core, &DromilCore::resetCalDate);
    QObject::connect(ui, &Iu_MainWindow::setDateTimeReq, core, &DromilCore::setDateTime);
    QObject::connect(ui, &Iu_MainWindow::setNetworkInfoReq, core, &DromilCore::setNetworkInfo);
    QObject::connect(ui, &Iu_MainWindow::databaseUpdated, core, &DromilCore::databaseUpdated);
    QObject::connect(ui, &u_MainWindow::passFailEvsePortResultReq, core, &DromilCore::passFailEvseTestResult);
    QObject::connect(ui, &u_MainWindow::testResultPopupClosed, core, &DromilCore::testResultPopupClosed);
    QObject::connect(ui, &u_MainWindow::testVehiclePopupClosed, core, &DromilCore::testVehiclePopupClosed);
    ui->connectPromptAnswers(core);
    QObject::connect(ui, &Iu_MainWindow::beepReq, core, &DromilCore::beep);
    QObject::connect(ui, &Iu_MainWindow::userInteracted, core, &DromilCore::userInteracted);
    if (scm) {
        // The service pages' board requests go straight to the serial worker.
        using W = u_MainWindow;
        QObject::connect(ui, &W::gfciSetGfciProxReq, scm, &SerialComm::gfciSetGfciProx);
        QObject::connect(ui, &W::gfciSetGroundFaultReq, scm, &SerialComm::gfciSetGroundFaultTest);
        QObject::connect(ui, &W::gfciSetDiagControlReq, scm, &SerialComm::gfciSetDiagControl);
        QObject::connect(ui, &W::mitmSetProductInfoReq, scm, &SerialComm::mitmSetProductInfo);
        QObject::connect(ui, &W::mitmSetProxSwitchBtnReq, scm, &SerialComm::mitmSetProxSwitchBtn);
        QObject::connect(ui, &W::setMcDeviceSerialPartNumberReq, scm, &SerialComm::setMcDeviceSerialPartNumber);
    }
    WindowCoreLinks::linkBroadcasts(ui, core);
    WindowCoreLinks::linkClients(core, ui, true);
}
