#pragma once

#include "drivers/HttpClient.h"
#include "drivers/JsonClient.h"

#include <QObject>

// The requests of a new client connection and where they go: the core, the
// metrology engine and the main window for a JSON connection, the serial
// worker for an HTTP one. Templates over the receivers' types, so that the
// core wires its real workers and a test its stand-ins with the same table.
// Every connection is automatic: queued across the threads.
namespace ClientWiring {

template <typename Core, typename Engine, typename Window>
void wireJsonClient(JsonClient* client, Core* core, Engine* engine, Window* window)
{
    if (core) {
        QObject::connect(client, &JsonClient::gotoIdleModeReq, core, &Core::gotoNormalMode);
        QObject::connect(client, &JsonClient::gotoNormalModeReq, core, &Core::gotoNormalMode);
        QObject::connect(client, &JsonClient::goto1ARefModeReq, core, &Core::goto1ARefMode);
        QObject::connect(client, &JsonClient::gotoDemagModeReq, core, &Core::gotoDemagMode);
        QObject::connect(client, &JsonClient::gotoRatioMisMatchModeReq, core, &Core::gotoRatioMisMatchMode);
        QObject::connect(client, &JsonClient::startHoldAndMeasureReq, core, &Core::startHoldAndMeasure);
        QObject::connect(client, &JsonClient::stopHoldAndMeasureReq, core, &Core::stopHoldAndMeasure);
        QObject::connect(client, &JsonClient::setDateTimeReq, core, &Core::setDateTime);
        QObject::connect(client, &JsonClient::setUserPreferencesReq, core, &Core::setUserPreferences);
        QObject::connect(client, &JsonClient::setCtInfo, core, &Core::setCtInfo);
        QObject::connect(client, &JsonClient::setVtInfo, core, &Core::setVtInfo);
        QObject::connect(client, &JsonClient::continuePressed, core, &Core::userInputContinue);
        QObject::connect(client, &JsonClient::infoReply, core, &Core::infoPopupClosed);
        QObject::connect(client, &JsonClient::errorReply, core, &Core::errorPopupClosed);
        QObject::connect(client, &JsonClient::boolResponse, core, &Core::yesNoPopupClosed);
        QObject::connect(client, &JsonClient::intResponse, core, &Core::intInputPopupClosed);
        QObject::connect(client, &JsonClient::doubleResponse, core, &Core::doubleInputPopupClosed);
        QObject::connect(client, &JsonClient::stringResponse, core, &Core::textInputPopupClosed);
        QObject::connect(client, &JsonClient::gotoExternalCalModeReq, core, &Core::gotoExternalCalMode);
        QObject::connect(client, &JsonClient::gotoExternalCal1AModeReq, core, &Core::gotoExternalCal1AMode);
        QObject::connect(client, &JsonClient::setConfigurationReq, core, &Core::setConfiguration);
    }
    if (engine) {
        QObject::connect(client, &JsonClient::setAdcEnabled, engine, &Engine::setAdcEnabled);
        QObject::connect(client, &JsonClient::setAndStartAcquire, engine, &Engine::setAndStartAcquire);
        QObject::connect(client, &JsonClient::stopAcquire, engine, &Engine::stopAcquire);
        QObject::connect(client, &JsonClient::setCalibration, engine, &Engine::setCalibration);
        QObject::connect(client, &JsonClient::getStatus, engine, &Engine::getStatus);
        QObject::connect(client, &JsonClient::getCalibration, engine, &Engine::getCalibration);
        QObject::connect(client, &JsonClient::getAcquire, engine, &Engine::getAcquire);
        QObject::connect(client, &JsonClient::getTdResults, engine, &Engine::getTdResults);
        QObject::connect(client, &JsonClient::getFdResults, engine, &Engine::getFdResults);
        QObject::connect(client, &JsonClient::getTdInstPower, engine, &Engine::getTdInstPower);
        QObject::connect(client, &JsonClient::getFdInstPower, engine, &Engine::getFdInstPower);
        QObject::connect(client, &JsonClient::getChannelData, engine, &Engine::getEngData);
        QObject::connect(client, &JsonClient::getRawData, engine, &Engine::getRawData);
    }
    if (window) {
        QObject::connect(client, &JsonClient::captureScreenShotReq, window, &Window::takeScreenShot);
        QObject::connect(client, &JsonClient::remoteKeyPressReq, window, &Window::executeRemoteKeyPress);
        QObject::connect(client, &JsonClient::remoteMouseReq, window, &Window::executeRemoteMouseEvent);
        QObject::connect(client, &JsonClient::showRemotePopupReq, window, &Window::executeRemoteInfoMessage);
    }
    if (core)
        QObject::connect(client, &JsonClient::beepReq, core, &Core::beep);
    if (window)
        QObject::connect(client, &JsonClient::identifyUnitReq, window, &Window::identifyUnit);
}

template <typename SerialWorker>
void wireHttpClient(HttpClient* client, SerialWorker* serialWorker)
{
    if (!serialWorker)
        return;
    QObject::connect(client, &HttpClient::activeBurdenDisableAL6RlyReq, serialWorker,
                     &SerialWorker::activeBurdenDisableAL6Rly);
    QObject::connect(client, &HttpClient::activeBurdenSetTargetBurdenIndexReq, serialWorker,
            &SerialWorker::activeBurdenSetTargetBurdenIndex);
    QObject::connect(client, &HttpClient::activeBurdenSetInductorIndexReq, serialWorker,
            &SerialWorker::activeBurdenSetInductorIndex);
    QObject::connect(client, &HttpClient::activeBurdenSetResistorIndexReq, serialWorker,
            &SerialWorker::activeBurdenSetResistorIndex);
    QObject::connect(client, &HttpClient::activeBurdenStartInductorCalTestReq, serialWorker,
            &SerialWorker::activeBurdenStartInductorCalTest);
    QObject::connect(client, &HttpClient::activeBurdenStartResistorCalTestReq, serialWorker,
            &SerialWorker::activeBurdenStartResistorCalTest);
    QObject::connect(client, &HttpClient::activeBurdenGetResultsReq, serialWorker,
                     &SerialWorker::activeBurdenGetResults);
}

} // namespace ClientWiring
