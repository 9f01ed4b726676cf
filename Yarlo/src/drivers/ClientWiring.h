#pragma once

#include "Linux/drivers/ClientConnections.h"
#include "drivers/HttpClient.h"
#include "drivers/JsonClient.h"

#include <QObject>

#include <memory>

// The console's own requests of a new client connection and where they go:
// its modes, hold-and-measure, the transformer under test, preferences and
// configuration to the core, identify to the main window, the burden board's
// utility screen to the serial worker. The rows every program shares are
// wired by ClientConnections. Templates over the receivers' types, so that
// the core wires its real workers and a test its stand-ins with the same
// table. Every connection is automatic: queued across the threads.
namespace ClientWiring {

template <typename Core>
void wireJsonCore(JsonClient* client, Core* core)
{
    if (core) {
        QObject::connect(client, &JsonClient::gotoIdleModeReq, core, &Core::gotoNormalMode);
        QObject::connect(client, &JsonClient::gotoNormalModeReq, core, &Core::gotoNormalMode);
        QObject::connect(client, &JsonClient::goto1ARefModeReq, core, &Core::goto1ARefMode);
        QObject::connect(client, &JsonClient::gotoDemagModeReq, core, &Core::gotoDemagMode);
        QObject::connect(client, &JsonClient::gotoRatioMisMatchModeReq, core, &Core::gotoRatioMisMatchMode);
        QObject::connect(client, &JsonClient::startHoldAndMeasureReq, core, &Core::startHoldAndMeasure);
        QObject::connect(client, &JsonClient::stopHoldAndMeasureReq, core, &Core::stopHoldAndMeasure);
        QObject::connect(client, &JsonClient::setUserPreferencesReq, core, &Core::setUserPreferences);
        QObject::connect(client, &JsonClient::setCtInfo, core, &Core::setCtInfo);
        QObject::connect(client, &JsonClient::setVtInfo, core, &Core::setVtInfo);
        QObject::connect(client, &JsonClient::gotoExternalCal1AModeReq, core, &Core::gotoExternalCal1AMode);
        QObject::connect(client, &JsonClient::setConfigurationReq, core, &Core::setConfiguration);
    }
}

template <typename Window>
void wireJsonWindow(JsonClient* client, Window* window)
{
    if (window)
        QObject::connect(client, &JsonClient::identifyUnitReq, window, &Window::identifyUnit);
}

template <typename Core, typename Window>
void wireJsonClient(JsonClient* client, Core* core, Window* window)
{
    wireJsonCore(client, core);
    wireJsonWindow(client, window);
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

// The console's JSON clients, answering from records, with its own rows.
template <typename Core, typename Window>
ClientConnections::JsonClientFactory jsonClients(std::shared_ptr<SharedConsoleRecords> records, Core* core,
                                                 Window* window)
{
    return [records, core, window](QTcpSocket* socket, const JsonClientSettings& settings) {
        auto* client = new JsonClient(socket, records, settings);
        wireJsonClient(client, core, window);
        return client;
    };
}

// As above for the core, whose window adds its rows when the core says a
// client was made.
template <typename Core>
ClientConnections::JsonClientFactory jsonClients(std::shared_ptr<SharedConsoleRecords> records, Core* core)
{
    return [records, core](QTcpSocket* socket, const JsonClientSettings& settings) {
        auto* client = new JsonClient(socket, records, settings);
        wireJsonCore(client, core);
        emit core->jsonClientMade(client);
        return client;
    };
}

// The console's HTTP clients, answering from records, with its own rows.
template <typename SerialWorker>
ClientConnections::HttpClientFactory httpClients(std::shared_ptr<SharedConsoleRecords> records,
                                                 SerialWorker* serialWorker)
{
    return [records, serialWorker](QTcpSocket* socket, int deleteDelayMs) {
        auto* client = new HttpClient(socket, records, deleteDelayMs);
        wireHttpClient(client, serialWorker);
        return client;
    };
}

} // namespace ClientWiring
