#include "workers/PazzikCoreWiring.h"

#include "Linux/drivers/SharedClientRows.h"
#include "Linux/workers/CoreMetrologyLinks.h"
#include "drivers/JsonClient.h"
#include "workers/Ludran3SerialServer.h"
#include "workers/MetrologyEngine.h"
#include "workers/PazzikCore.h"
#include "workers/SerialComm.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"

namespace {
using WfgPowerOn = ErrorCodeString (WfgEngine::*)(const WfgSetup&, const AmpXfrmState&, bool, bool, bool, bool,
                                                  const eLambda&);
constexpr WfgPowerOn wfgPowerOn = &WfgEngine::powerOn;
}

void PazzikCoreWiring::wireWorkers(PazzikCore* core, const Workers& w)
{
    wireGenerator(core, w);
    wireMetrology(core, w);
    wireMonitor(core, w);
    wireBus(core, w);
    wireUnitServer(core, w);
    // Every worker takes the configuration; the order is the instrument's.
    if (w.wfg)
        QObject::connect(core, &PazzikCore::configChanged, w.wfg, &WfgEngine::configUpdated);
    if (w.scm)
        QObject::connect(core, &PazzikCore::configChanged, w.scm, &SerialComm::configUpdated);
    if (w.l3s)
        QObject::connect(core, &PazzikCore::configChanged, w.l3s, &Ludran3SerialServer::configUpdated);
    if (w.met)
        QObject::connect(core, &PazzikCore::configChanged, w.met, &MetrologyEngine::configUpdated);
    if (w.mon)
        QObject::connect(core, &PazzikCore::configChanged, w.mon, &UnitMonitor::configUpdated);
}

void PazzikCoreWiring::wireGenerator(PazzikCore* core, const Workers& w)
{
    if (!w.wfg)
        return;
    QObject::connect(w.wfg, &I_WfgEngine::wfgError, core, &PazzikCore::deviceError);
    QObject::connect(w.wfg, &I_WfgEngine::newWfgCal, core, &PazzikCore::newWfgEngineCal);
    QObject::connect(w.wfg, &I_WfgEngine::newWfgSetup, core, &PazzikCore::newWfgEngineSetup);
    QObject::connect(core, &PazzikCore::wfgPowerOnReq, w.wfg, wfgPowerOn);
    QObject::connect(core, &PazzikCore::wfgPowerOffReq, w.wfg, &WfgEngine::powerOff);
    QObject::connect(core, &PazzikCore::wfgSetCalibrationReq, w.wfg, &WfgEngine::setCalibration);
    if (!w.scm)
        return;
    // A station's generator is its unit: the engine forwards, the bus carries.
    QObject::connect(w.wfg, &WfgEngine::ludran3PowerOnReq, w.scm, &SerialComm::ludran3WfgPowerOn);
    QObject::connect(w.wfg, &WfgEngine::ludran3BrownoutReq, w.scm, &SerialComm::ludran3WfgBrownout);
    QObject::connect(w.wfg, &WfgEngine::ludran3PowerOffReq, w.scm, &SerialComm::ludran3WfgPowerOff);
    QObject::connect(w.wfg, &WfgEngine::ludran3SetCalibrationReq, w.scm, &SerialComm::ludran3WfgSetCalibration);
    QObject::connect(w.wfg, &WfgEngine::ludran3SaveWaveformFile, w.scm, &SerialComm::ludran3WfgSaveWaveformFile);
    QObject::connect(w.wfg, &WfgEngine::ludran3NewMetTdData, w.scm, &SerialComm::ludran3WfgNewMetTdData);
    QObject::connect(w.wfg, &WfgEngine::ludran3NewMetFdData, w.scm, &SerialComm::ludran3WfgNewMetFdData);
}

void PazzikCoreWiring::wireMetrology(PazzikCore* core, const Workers& w)
{
    if (!w.met)
        return;
    CoreMetrologyLinks::connect(w.met, core);
    QObject::connect(w.met, &I_MetrologyEngine::newMetCal, core, &PazzikCore::newMetEngineCal);
    if (w.wfg)
        w.wfg->takeResultsFrom(w.met);
    QObject::connect(w.met, &I_MetrologyEngine::gotPulseSig, core, &PazzikCore::beep);
    QObject::connect(w.met, &SampleRingMetrologyEngine::samplesLost, core, &PazzikCore::metSamplesLost);
    QObject::connect(w.met, &SampleRingMetrologyEngine::samplesLostWhileAcquiring, core,
                     &PazzikCore::metSamplesLostWhileAcquiring);
    QObject::connect(core, &PazzikCore::metSetAdcsEnabledReq, w.met, &I_MetrologyEngine::setAdcEnabled);
    QObject::connect(core, &PazzikCore::metSetAndStartAcquireReq, w.met, &I_MetrologyEngine::setAndStartAcquire);
    QObject::connect(core, &PazzikCore::metStopAcquireReq, w.met, &I_MetrologyEngine::stopAcquire);
    QObject::connect(core, &PazzikCore::metSetCalibration, w.met, &I_MetrologyEngine::setCalibration);
}

void PazzikCoreWiring::wireMonitor(PazzikCore* core, const Workers& w)
{
    if (!w.mon)
        return;
    QObject::connect(w.mon, &UnitMonitor::monitorError, core, &PazzikCore::deviceError);
    QObject::connect(w.mon, &UnitMonitor::newTemperatures, core, &PazzikCore::newTemperatures);
    if (w.met)
        QObject::connect(w.mon, &UnitMonitor::newTemperatures, w.met, &MetrologyEngine::newTemperatures);
    QObject::connect(w.mon, &UnitMonitor::newEthernetIP, core, &PazzikCore::newEthernetInfo);
    QObject::connect(w.mon, &UnitMonitor::newMcDeviceData, core, &PazzikCore::newSerialMcDeviceInfo);
    QObject::connect(w.mon, &UnitMonitor::newVrmStatus, core, &PazzikCore::newVrmStatus);
    QObject::connect(w.mon, &UnitMonitor::newXfrmControlBoardStatus, core, &PazzikCore::newXfrmStatus);
    QObject::connect(w.mon, &UnitMonitor::newLudran3FixedConfig, core, &PazzikCore::newLudran3FixedConfig);
    QObject::connect(w.mon, &UnitMonitor::newLudran3Status, core, &PazzikCore::newLudran3Status);
    QObject::connect(w.mon, &UnitMonitor::newGpsData, core, &PazzikCore::newGpsData);
    QObject::connect(w.mon, &UnitMonitor::newFlashDriveStatus, core, &PazzikCore::newFlashDriveAvailable);
    if (!w.scm)
        return;
    QObject::connect(w.mon, &UnitMonitor::getMcDeviceDataReq, w.scm, &SerialComm::getMcDeviceData);
    QObject::connect(w.mon, &UnitMonitor::getVrmStatusReq, w.scm, &SerialComm::getVrmStatus);
    QObject::connect(w.mon, &UnitMonitor::getXfrmCtrlBrdStatusReq, w.scm, &SerialComm::getXfrmCtrlBrdStatus);
    QObject::connect(w.mon, &UnitMonitor::getLudran3FixedConfigReq, w.scm, &SerialComm::ludran3GetFixedConfig);
    QObject::connect(w.mon, &UnitMonitor::getLudran3StatusReq, w.scm, &SerialComm::ludran3GetSystemStatus);
}

void PazzikCoreWiring::wireBus(PazzikCore* core, const Workers& w)
{
    if (!w.scm)
        return;
    QObject::connect(w.scm, &SerialComm::scmError, core, &PazzikCore::deviceError);
    QObject::connect(w.scm, &SerialComm::newBusDiscovery, core,
                     [core](const QList<SerialMcDeviceInfo>& modules, const SerialMcDeviceInfo& xfrm,
                            const PazzikFixedConfig& unit) { core->newBusDiscovery(modules.toVector(), xfrm, unit); });
    QObject::connect(core, &PazzikCore::setMcDevicesFormNoneReq, w.scm, &SerialComm::setMcDevicesFormNone);
    QObject::connect(core, &PazzikCore::setMcDevicesNormalModeReq, w.scm, &SerialComm::setMcDevicesNormalMode);
    QObject::connect(core, &PazzikCore::setMcDevicesDisconnectModeReq, w.scm, &SerialComm::setMcDevicesDisconnectMode);
    QObject::connect(core, &PazzikCore::setMcDevicesPlcModeReq, w.scm, &SerialComm::setMcDevicesPlcMode);
    QObject::connect(core, &PazzikCore::setMcDevicesExternalCalModeReq, w.scm, &SerialComm::setMcDevicesExternalCalMode);
    QObject::connect(core, &PazzikCore::ludran3SetNetworkInfoReq, w.scm, &SerialComm::ludran3SetNetworkInfo);
    QObject::connect(core, &PazzikCore::ludran3SetDateTimeReq, w.scm, &SerialComm::ludran3SetDateTime);
    QObject::connect(core, &PazzikCore::ludran3ClearStatusErrorsReq, w.scm, &SerialComm::ludran3ClearStatusErrors);
}

void PazzikCoreWiring::wireUnitServer(PazzikCore* core, const Workers& w)
{
    if (!w.l3s)
        return;
    QObject::connect(w.l3s, &Ludran3SerialServer::llssError, core, &PazzikCore::deviceError);
    QObject::connect(w.l3s, &Ludran3SerialServer::setNetworkInfo, core, &PazzikCore::setNetworkInfo);
    QObject::connect(core, &PazzikCore::systemStatusChanged, w.l3s, &Ludran3SerialServer::statusUpdated);
    if (!w.wfg)
        return;
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgPowerOnReq, w.wfg, wfgPowerOn);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgBrownoutReq, w.wfg, &WfgEngine::brownout);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgPowerOffReq, w.wfg, &WfgEngine::powerOff);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgSetCalibrationReq, w.wfg, &WfgEngine::setCalibration);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgSaveWaveformFileReq, w.wfg, &I_WfgEngine::saveWaveformFile);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgGetCalibrationReq, w.wfg, &I_WfgEngine::getCalibration);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgNewMetTdDataReq, w.wfg, &WfgEngine::newMetTdData);
    QObject::connect(w.l3s, &Ludran3SerialServer::wfgNewMetFdDataReq, w.wfg, &WfgEngine::newMetFdData);
}

void PazzikCoreWiring::wireJsonClient(JsonClient* client, PazzikCore* core, const Workers& w)
{
    // The window wires its own rows (PazzikWindowWiring).
    SharedClientRows::wireCore(client, core);
    SharedClientRows::wireEngine(client, w.met);
    SharedClientRows::wireSequences(client, core);
    QObject::connect(client, &I_JsonClient::databaseUpdated, core, &PazzikCore::databaseUpdated);
    QObject::connect(client, &JsonClient::gotoDriveModeReq, core, &PazzikCore::gotoDriveMode);
    QObject::connect(client, &JsonClient::gotoPulseAlignModeReq, core, &PazzikCore::gotoPulseAlignMode);
    QObject::connect(client, &JsonClient::gotoDisconnectModeReq, core, &PazzikCore::gotoDisconnectMode);
    // The wire's whole volts reach the core as a voltage.
    QObject::connect(client, &JsonClient::gotoPlcModeReq, core,
                     [core](qint32 voltage, double current, const eLambda& done) {
                         core->gotoPlcMode(double(voltage), current, done);
                     });
    QObject::connect(client, &JsonClient::setUserPreferencesReq, core, &PazzikCore::setUserPreferences);
    QObject::connect(client, &JsonClient::setMeterInfoReq, core, &PazzikCore::setMeterInfo);
    QObject::connect(client, &JsonClient::gotoWfgCalMode, core, &PazzikCore::gotoWfgCalMode);
    QObject::connect(client, &JsonClient::setConfigurationReq, core, &PazzikCore::setConfiguration);
    QObject::connect(client, &JsonClient::confirmMeterReadingsReq, core, &PazzikCore::meterReadingsConfirmed);
    if (w.wfg)
        QObject::connect(client, &I_JsonClient::saveWaveformFileReq, w.wfg, &I_WfgEngine::saveWaveformFile);
    if (!w.scm)
        return;
    QObject::connect(client, &JsonClient::ludran3RunLunuxCommandReq, w.scm, &SerialComm::ludran3RunLunuxCommand);
    QObject::connect(client, &I_JsonClient::setMcDeviceSerialPartNumberReq, w.scm,
                     &SerialComm::setMcDeviceSerialPartNumber);
    QObject::connect(client, &I_JsonClient::customSerialBppPacketReq, w.scm, &SerialComm::customBppPacket);
    QObject::connect(client, &JsonClient::setVrmRelay, w.scm, &SerialComm::setVrmRelay);
    QObject::connect(client, &JsonClient::getVrmRelay, w.scm, &SerialComm::getVrmRelay);
    QObject::connect(client, &JsonClient::setVrmForm, w.scm, &SerialComm::setVrmForm);
    QObject::connect(client, &JsonClient::getAllVrmRelays, w.scm, &SerialComm::getAllVrmRelays);
}

JsonClient* PazzikCoreWiring::makeJsonClient(QTcpSocket* socket, const JsonClientSettings& settings,
                                             const std::shared_ptr<PazzikClientRecords>& records, PazzikCore* core,
                                             const Workers& w)
{
    auto* client = new JsonClient(socket, records, settings);
    wireJsonClient(client, core, w);
    emit core->jsonClientMade(client);
    return client;
}
