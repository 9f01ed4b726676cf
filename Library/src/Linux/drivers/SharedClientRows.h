#pragma once

#include "Linux/drivers/I_JsonClient.h"
#include "Linux/workers/I_MetrologyEngine.h"

#include <QObject>

// The requests of a JSON connection that every program's core, metrology
// engine and main window answer alike: the date, the beep, the operator
// prompts' replies, external calibration, the engine's queries and settings,
// and the screen family. Templates over the core's and the window's types,
// so that a program wires its real ones and a test its stand-ins with the
// same rows. A receiver that is not there is left out; its requests are then
// refused as the protocol refuses an unconnected one. Every connection is
// automatic: queued across the threads.
namespace SharedClientRows {

// The prompts' answers alone, for a core whose external calibration takes
// more than a callback.
template <typename Core>
void wirePromptAnswers(I_JsonClient* client, Core* core)
{
    QObject::connect(client, &I_JsonClient::continuePressed, core, &Core::userInputContinue);
    QObject::connect(client, &I_JsonClient::infoReply, core, &Core::infoPopupClosed);
    QObject::connect(client, &I_JsonClient::errorReply, core, &Core::errorPopupClosed);
    QObject::connect(client, &I_JsonClient::boolResponse, core, &Core::yesNoPopupClosed);
    QObject::connect(client, &I_JsonClient::intResponse, core, &Core::intInputPopupClosed);
    QObject::connect(client, &I_JsonClient::doubleResponse, core, &Core::doubleInputPopupClosed);
    QObject::connect(client, &I_JsonClient::stringResponse, core, &Core::textInputPopupClosed);
}

// The date, the beep and the prompts' answers, for a core whose external
// calibration is a request of its own.
template <typename Core>
void wireCoreRequests(I_JsonClient* client, Core* core)
{
    if (core) {
        QObject::connect(client, &I_JsonClient::setDateTimeReq, core, &Core::setDateTime);
        QObject::connect(client, &I_JsonClient::beepReq, core, &Core::beep);
        wirePromptAnswers(client, core);
    }
}

template <typename Core>
void wireCore(I_JsonClient* client, Core* core)
{
    wireCoreRequests(client, core);
    if (core)
        QObject::connect(client, &I_JsonClient::gotoExternalCalModeReq, core, &Core::gotoExternalCalMode);
}

// The idle mode and the sequence's run, cancel, redo and skip, for a core
// that runs sequences.
template <typename Core>
void wireSequences(I_JsonClient* client, Core* core)
{
    if (core) {
        QObject::connect(client, &I_JsonClient::gotoIdleModeReq, core, &Core::gotoIdleMode);
        QObject::connect(client, &I_JsonClient::gotoSequenceModeReq, core, &Core::gotoSequenceMode);
        QObject::connect(client, &I_JsonClient::cancelSequenceReq, core, &Core::cancelSequence);
        QObject::connect(client, &I_JsonClient::redoTestReq, core, &Core::redoTest);
        QObject::connect(client, &I_JsonClient::skipCurrentTestReq, core, &Core::skipCurrentTest);
    }
}

// A database a peer changed: the core reloads what it holds from it, the
// window its pages.
template <typename Core, typename Window>
void wireDatabaseUpdates(I_JsonClient* client, Core* core, Window* window)
{
    if (core)
        QObject::connect(client, &I_JsonClient::databaseUpdated, core, &Core::databaseUpdated);
    if (window)
        QObject::connect(client, &I_JsonClient::databaseUpdated, window, &Window::refreshUIRequested);
}

inline void wireEngine(I_JsonClient* client, I_MetrologyEngine* engine)
{
    if (engine) {
        QObject::connect(client, &I_JsonClient::setAdcEnabled, engine, &I_MetrologyEngine::setAdcEnabled);
        QObject::connect(client, &I_JsonClient::setAndStartAcquire, engine, &I_MetrologyEngine::setAndStartAcquire);
        QObject::connect(client, &I_JsonClient::stopAcquire, engine, &I_MetrologyEngine::stopAcquire);
        QObject::connect(client, &I_JsonClient::setCalibration, engine, &I_MetrologyEngine::setCalibration);
        QObject::connect(client, &I_JsonClient::getStatus, engine, &I_MetrologyEngine::getStatus);
        QObject::connect(client, &I_JsonClient::getCalibration, engine, &I_MetrologyEngine::getCalibration);
        QObject::connect(client, &I_JsonClient::getAcquire, engine, &I_MetrologyEngine::getAcquire);
        QObject::connect(client, &I_JsonClient::getTdResults, engine, &I_MetrologyEngine::getTdResults);
        QObject::connect(client, &I_JsonClient::getFdResults, engine, &I_MetrologyEngine::getFdResults);
        // Unanswered, these queries would leave the client waiting for ever.
        QObject::connect(client, &I_JsonClient::getTdInstPower, engine, &I_MetrologyEngine::getTdInstPower);
        QObject::connect(client, &I_JsonClient::getFdInstPower, engine, &I_MetrologyEngine::getFdInstPower);
        QObject::connect(client, &I_JsonClient::getChannelData, engine, &I_MetrologyEngine::getEngData);
        QObject::connect(client, &I_JsonClient::getRawData, engine, &I_MetrologyEngine::getRawData);
    }
}

template <typename Window>
void wireWindow(I_JsonClient* client, Window* window)
{
    if (window) {
        // The screen family of an elevated connection acts on the window.
        QObject::connect(client, &I_JsonClient::captureScreenShotReq, window, &Window::takeScreenShot);
        QObject::connect(client, &I_JsonClient::remoteKeyPressReq, window, &Window::executeRemoteKeyPress);
        QObject::connect(client, &I_JsonClient::remoteMouseReq, window, &Window::executeRemoteMouseEvent);
        QObject::connect(client, &I_JsonClient::showRemotePopupReq, window, &Window::executeRemoteInfoMessage);
    }
}

template <typename Core, typename Window>
void wire(I_JsonClient* client, Core* core, I_MetrologyEngine* engine, Window* window)
{
    wireCore(client, core);
    wireEngine(client, engine);
    wireWindow(client, window);
}

} // namespace SharedClientRows
