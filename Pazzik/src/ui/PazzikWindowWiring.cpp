/*
 * Ties the window to the core with Qt signal-slot connections: requests from the window call slots
 * of the core, and helpers then link the prompt answers, the broadcasts and the clients. Nothing
 * is stored here; Qt keeps a connection until one of its two objects is destroyed. Call it once
 * per pair, since a repeated connect() of this kind adds a second connection and the slot would
 * run twice for one request.
 */
#include "ui/PazzikWindowWiring.h"

#include "Linux/ui/WindowCoreLinks.h"
#include "drivers/JsonClient.h"
#include "ui/u_MainWindow.h"
#include "workers/PazzikCore.h"

void PazzikWindowWiring::wire(u_MainWindow* ui, PazzikCore* core)
{
    // With the default connection type the slot runs at once when the signal is emitted in the
    // core's thread, and is queued to that thread otherwise.
    QObject::connect(ui, &Iu_MainWindow::gotoIdleModeReq, core, &PazzikCore::gotoIdleMode);
    QObject::connect(ui, &u_MainWindow::gotoMeterDriveModeReq, core, &PazzikCore::gotoDriveMode);
    QObject::connect(ui, &u_MainWindow::gotoPulseAlignModeReq, core, &PazzikCore::gotoPulseAlignMode);
    QObject::connect(ui, &u_MainWindow::setUserPreferencesReq, core, &PazzikCore::setUserPreferences);
    QObject::connect(ui, &Iu_MainWindow::setDateTimeReq, core, &PazzikCore::setDateTime);
    QObject::connect(ui, &u_MainWindow::setNetworkInfoReq, core, &PazzikCore::setNetworkInfo);
    QObject::connect(ui, &u_MainWindow::setMeterInfoReq, core, &PazzikCore::setMeterInfo);
    QObject::connect(ui, &u_MainWindow::gotoDisconnectModeReq, core, &PazzikCore::gotoDisconnectMode);
    QObject::connect(ui, &u_MainWindow::gotoPlcModeReq, core, &PazzikCore::gotoPlcMode);
    QObject::connect(ui, &u_MainWindow::gotoWfgCalModeReq, core, &PazzikCore::gotoWfgCalMode);
    QObject::connect(ui, &Iu_MainWindow::gotoSequenceModeReq, core, &PazzikCore::gotoSequenceMode);
    QObject::connect(ui, &Iu_MainWindow::cancelSequenceReq, core, &PazzikCore::cancelSequence);
    QObject::connect(ui, &Iu_MainWindow::redoTestReq, core, &PazzikCore::redoTest);
    QObject::connect(ui, &Iu_MainWindow::skipCurrentTestReq, core, &PazzikCore::skipCurrentTest);
    QObject::connect(ui, &u_MainWindow::meterReadingsConfirmed, core, &PazzikCore::meterReadingsConfirmed);
    ui->connectPromptAnswers(core);
    QObject::connect(ui, &Iu_MainWindow::resetCalDateReq, core, &PazzikCore::resetCalDate);
    QObject::connect(ui, &u_MainWindow::unmountFlashDriveReq, core, &PazzikCore::reqUnmountFlashDrive);
    QObject::connect(ui, &u_MainWindow::backupDbReq, core, &PazzikCore::reqBackupDb);
    // The two helpers take their arguments in opposite order: window first here, core first in the
    // next call.
    WindowCoreLinks::linkBroadcasts(ui, core);
    WindowCoreLinks::linkClients(core, ui, true);
}
