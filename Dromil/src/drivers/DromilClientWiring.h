#pragma once

#include "Linux/drivers/SharedClientRows.h"
#include "drivers/JsonClient.h"

#include <QObject>

// Where the requests of a charger tester JSON connection go: its modes,
// preferences, configuration, the charger under test, its sequences and
// results, the popups' answers
// and external calibration to the core; the engine's queries and settings
// to the metrology engine; the boards' identities and raw packets to the
// serial worker; the standard pulse to its engine; the screen family to the
// main window. Templates over the receivers' types, so that the core wires
// its real workers and a test its stand-ins with the same table. A receiver
// that is not there is left out, and the connection refuses its requests.
// Every connection is automatic: queued across the threads. Not connected:
// the common external calibration without a port (the program's type of
// that name takes its place) and the identify request.
namespace DromilClientWiring {

template <typename Core>
void wireCore(JsonClient* client, Core* core)
{
    if (!core)
        return;
    SharedClientRows::wireCoreRequests(client, core);
    SharedClientRows::wireSequences(client, core);
    QObject::connect(client, &JsonClient::setUserPreferencesReq, core, &Core::setUserPreferences);
    QObject::connect(client, &JsonClient::setEvseChargerReq, core, &Core::setEvseCharger);
    QObject::connect(client, &I_JsonClient::saveTestResultsReq, core, &Core::saveTestResults);
    QObject::connect(client, &JsonClient::passFailEvsePortResultReq, core, &Core::passFailEvseTestResult);
    QObject::connect(client, &JsonClient::testResultPopupResponse, core, &Core::testResultPopupClosed);
    QObject::connect(client, &JsonClient::testVehiclePopupResponse, core, &Core::testVehiclePopupClosed);
    QObject::connect(client, &JsonClient::gotoExternalCalModeReq, core, &Core::gotoExternalCalMode);
    QObject::connect(client, &JsonClient::gotoDornel7CalModeReq, core, &Core::gotoDornel7CalMode);
    QObject::connect(client, &JsonClient::setConfigurationReq, core, &Core::setConfiguration);
    QObject::connect(client, &JsonClient::getCalibrationWithPort, core, &Core::getCalibrationWithPort);
    QObject::connect(client, &I_JsonClient::databaseUpdated, core, &Core::databaseUpdated);
}

template <typename Engine>
void wireEngine(JsonClient* client, Engine* engine)
{
    if (!engine)
        return;
    SharedClientRows::wireEngine(client, engine);
    QObject::connect(client, &I_JsonClient::manuallyConfigureAdcs, engine, &Engine::manuallyConfigureAdcs);
    QObject::connect(client, &I_JsonClient::setManaulPulse, engine, &Engine::setManaulPulse);
}

template <typename Window>
void wireWindow(JsonClient* client, Window* window)
{
    if (!window)
        return;
    SharedClientRows::wireWindow(client, window);
    QObject::connect(client, &I_JsonClient::databaseUpdated, window, &Window::refreshUIRequested);
}

template <typename SerialWorker>
void wireSerialWorker(JsonClient* client, SerialWorker* serialWorker)
{
    if (!serialWorker)
        return;
    QObject::connect(client, &I_JsonClient::setMcDeviceSerialPartNumberReq, serialWorker,
                     &SerialWorker::setMcDeviceSerialPartNumber);
    QObject::connect(client, &I_JsonClient::customSerialBppPacketReq, serialWorker, &SerialWorker::customBppPacket);
}

template <typename PulseEngine>
void wirePulseEngine(JsonClient* client, PulseEngine* pulseEngine)
{
    if (pulseEngine)
        QObject::connect(client, &I_JsonClient::setStdOutPulse, pulseEngine, &PulseEngine::setStdOutPulse);
}

template <typename Core, typename Engine, typename Window, typename SerialWorker, typename PulseEngine>
void wireJsonClient(JsonClient* client, Core* core, Engine* engine, Window* window, SerialWorker* serialWorker,
                    PulseEngine* pulseEngine)
{
    wireCore(client, core);
    wireEngine(client, engine);
    wireWindow(client, window);
    wireSerialWorker(client, serialWorker);
    wirePulseEngine(client, pulseEngine);
}

} // namespace DromilClientWiring
