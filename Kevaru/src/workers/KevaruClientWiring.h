#pragma once

#include "Linux/drivers/SharedClientRows.h"
#include "Linux/workers/I_StdPulseOutEngine.h"
#include "Linux/workers/I_WfgEngine.h"
#include "workers/JsonClient.h"
#include "workers/MetrologyEngine.h"

#include <QObject>

// The field tester's own requests of a new JSON connection and where they
// go: its modes, sequences, results, station, preferences, calibrations and
// probes to the core, the special waveforms to the generator, the probes and
// the converters' settings to the metrology engine, the standard pulse output.
// The prompts, the date and the engine's queries are wired by
// ClientConnections, the screen family and the window's refresh by the
// window's wiring. A template over the core's type, so that a
// test may wire a stand-in. Every connection is automatic: queued across the
// threads.
namespace KevaruClientWiring {

template <typename Core>
void wireJsonClient(JsonClient* client, Core* core, MetrologyEngine* engine, I_StdPulseOutEngine* pulseOut,
                    I_WfgEngine* generator)
{
    SharedClientRows::wireSequences(client, core);
    QObject::connect(client, &I_JsonClient::databaseUpdated, core, &Core::databaseUpdated);
    QObject::connect(client, &JsonClient::startPulseAlignReq, core, &Core::gotoPulseAlignMode);
    QObject::connect(client, &JsonClient::setUserPreferencesReq, core, &Core::setUserPreferences);
    QObject::connect(client, &JsonClient::setStationReq, core, &Core::setStationInfo);
    // Left without a receiver, a remote save would never be answered.
    QObject::connect(client, &I_JsonClient::saveTestResultsReq, core, &Core::saveTestResults);
    QObject::connect(client, &JsonClient::passFailAdmittanceTestResultReq, core, &Core::passFailAdmittanceTestResult);
    QObject::connect(client, &JsonClient::passFailBurdenRatioTestResultReq, core,
                     &Core::passFailBurdenRatioTestResult);
    QObject::connect(client, &JsonClient::startWfgCalibrationReq, core, &Core::gotoWfgCalMode);
    QObject::connect(client, &JsonClient::startBurdenCalibrationReq, core, &Core::gotoBurdenCalMode);
    QObject::connect(client, &JsonClient::startAdmittanceCalibrationReq, core, &Core::gotoAdmCalMode);
    QObject::connect(client, &JsonClient::setConfigurationReq, core, &Core::setConfiguration);
    QObject::connect(client, &JsonClient::newProbeConnections, core, &Core::newProbeStatus);
    QObject::connect(client, &JsonClient::setPhaseProbeRange, core, &Core::setPhaseProbeRange);
    QObject::connect(client, &JsonClient::multiOptionResponse, core, &Core::multiOptionPopupClosed);
    QObject::connect(client, &JsonClient::ratioVerificationResponse, core, &Core::ratioVerificationPopupClosed);
    if (generator)
        QObject::connect(client, &I_JsonClient::saveWaveformFileReq, generator, &I_WfgEngine::saveWaveformFile);
    // Only a simulated companion core listens to the core's re-emission.
    QObject::connect(client, &JsonClient::setSimChannel, core, &Core::simChannelRequested, Qt::DirectConnection);
    if (engine) {
        QObject::connect(client, &JsonClient::newProbeConnections, engine, &I_MetrologyEngine::probeConnected);
        QObject::connect(client, &I_JsonClient::manuallyConfigureAdcs, engine, &MetrologyEngine::manuallyConfigureAdcs);
    }
    if (pulseOut)
        QObject::connect(client, &I_JsonClient::setStdOutPulse, pulseOut, &I_StdPulseOutEngine::setStdOutPulse);
}

} // namespace KevaruClientWiring
