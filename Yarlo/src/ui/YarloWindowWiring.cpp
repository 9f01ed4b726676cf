/*
 * Connects the window's request signals to the core and the serial worker, then links the core's
 * broadcasts and its JSON clients back to the window. The connections are made without a check for
 * duplicates, so wire() belongs once to each set of objects: after a second call one beep request
 * would beep twice.
 */
#include "ui/YarloWindowWiring.h"

#include "Linux/ui/WindowCoreLinks.h"
#include "drivers/ClientWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/SerialComm.h"
#include "workers/YarloCore.h"

// The connection type is left to Qt: a receiver living on another thread gets the request through
// its event loop, so the window does not wait for it.
void YarloWindowWiring::wire(u_MainWindow* ui, YarloCore* core, SerialComm* serialWorker)
{
    QObject::connect(ui, &u_MainWindow::gotoNormalModeReq, core, &YarloCore::gotoNormalMode);
    QObject::connect(ui, &u_MainWindow::goto1ARefModeReq, core, &YarloCore::goto1ARefMode);
    QObject::connect(ui, &u_MainWindow::gotoDemagModeReq, core, &YarloCore::gotoDemagMode);
    QObject::connect(ui, &u_MainWindow::startHoldAndMeasureReq, core, &YarloCore::startHoldAndMeasure);
    QObject::connect(ui, &u_MainWindow::stopHoldAndMeasureReq, core, &YarloCore::stopHoldAndMeasure);
    QObject::connect(ui, &Iu_MainWindow::beepReq, core, &YarloCore::beep);
    QObject::connect(ui, &Iu_MainWindow::setDateTimeReq, core, &YarloCore::setDateTime);
    QObject::connect(ui, &Iu_MainWindow::setNetworkInfoReq, core, &YarloCore::setNetworkInfo);
    QObject::connect(ui, &u_MainWindow::setUserPreferencesReq, core, &YarloCore::setUserPreferences);
    ui->connectPromptAnswers(core);
    // The print request's callback is not passed on: the printout reports
    // its own failure as a prompt.
    QObject::connect(ui, &u_MainWindow::sendSerialDataReq, core,
                     [core](const eLambda&) { core->sendSerialData(); });
    QObject::connect(ui, &u_MainWindow::getActiveCompADC1Buffer, serialWorker, &SerialComm::aCompGetADC1Buffer);
    WindowCoreLinks::linkBroadcasts(ui, core);
    // For a client that is not a JsonClient the cast gives null and no window wiring is made.
    WindowCoreLinks::linkClients(core, ui, false, [ui](I_JsonClient* client) {
        if (auto* console = qobject_cast<JsonClient*>(client))
            ClientWiring::wireJsonWindow(console, ui);
    });
}
