/*
 * Joins the main window's request signals to the core's slots, so the window asks for work without
 * calling the core itself. Control runs from a signal emitted by the window to the member of the
 * core paired with it here. The prompt answers are connected by the window's own method, and the
 * remaining links are left to WindowCoreLinks. Nothing is stored here: the connections belong to
 * Qt and end when either object is destroyed.
 */
#include "ui/KevaruWindowWiring.h"

#include "Linux/ui/WindowCoreLinks.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruCore.h"

namespace {
using Core = KevaruCore;
}

// Call once for a given pair: a second call would add every direct connection below again, and one
// request would then run its slot twice. Both pointers must be valid, since ui is dereferenced as
// well as passed to connect.
void KevaruWindowWiring::wire(u_MainWindow* ui, KevaruCore* core)
{
    // The connections name no type, so Qt decides at each emit: the slot runs at once if the core
    // lives in the emitting thread, otherwise it is queued to the core's event loop. Queued
    // arguments are copied and need types known to Qt's meta-type system.
    QObject::connect(ui, &Iu_MainWindow::gotoIdleModeReq, core, &Core::gotoIdleMode);
    QObject::connect(ui, &u_MainWindow::gotoPulseAlignModeReq, core, &Core::gotoPulseAlignMode);
    QObject::connect(ui, &u_MainWindow::gotoSequenceModeReq, core, &Core::gotoSequenceMode);
    QObject::connect(ui, &Iu_MainWindow::cancelSequenceReq, core, &Core::cancelSequence);
    QObject::connect(ui, &Iu_MainWindow::redoTestReq, core, &Core::redoTest);
    QObject::connect(ui, &Iu_MainWindow::skipCurrentTestReq, core, &Core::skipCurrentTest);
    QObject::connect(ui, &u_MainWindow::setUserPreferencesReq, core, &Core::setUserPreferences);
    // The two names differ here, so a search for the signal's name alone will not find the slot
    // that serves it.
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
    WindowCoreLinks::linkBroadcasts(ui, core);
    // Takes the core first and the window second, the reverse of the call above.
    WindowCoreLinks::linkClients(core, ui, true);
}
