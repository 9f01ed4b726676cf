#include "SerialComm.h"

#include "drivers/deviceDrivers/OldPzCommands.h"
#include "drivers/deviceDrivers/VrmControllerNew.h"
#include "drivers/deviceDrivers/VrmControllerOld.h"
#include "structs/Ludran3Software.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Linux/drivers/serial/SerialPort.h"
#include "Projects/Pazzik/WireBody.h"
#include "workers/PazzikMetaTypes.h"

#include <QDebug>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include <cstring>

namespace {
// The old command set's common commands at any address.
constexpr quint8 kMcComCheck = 1;
constexpr quint8 kMcSetPartNum = 4;
constexpr quint8 kMcSetSerialNum = 5;
constexpr quint8 kMcSystemReset = 6;

const OLD_PZ_Version kBootLoaderRev(1, 0, 16);
const OLD_PZ_Version kVrmMainAppRev(1, 0, 32);
const OLD_PZ_Version kXfrmMainAppRev(1, 0, 22);

bool ok(const ErrorCodeString& result)
{
    return result.errorCode == 0;
}

bool isFamily(const QString& runningName, const char* family)
{
    return runningName == QLatin1String(family) + QLatin1String("-MA")
           || runningName == QLatin1String(family) + QLatin1String("-BL");
}

Version versionOf(const OLD_PZ_Version& rev)
{
    return Version(quint8(rev.nMajor), quint8(rev.nMinor), quint8(rev.nRevision), 'r');
}

ErrorCodeString oldSoftwareError()
{
    return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Old Ludran3 Software"));
}
}

SerialComm::SerialComm(QObject* parent) : SerialComm(Timings(), parent) {}

SerialComm::SerialComm(const Timings& timings, QObject* parent)
    : SerialBusWorker(timings.timeoutScale, parent),
      timings(timings),
      xfrm(this),
      ludran3(this),
      ludran3NoAck(this),
      oldLudran3(this),
      modes(vrms, xfrm)
{
    PazzikMetaTypes::registerAll();
    for (quint8 addr = 0; addr < SocketModuleModes::socketCount; ++addr) {
        newVrmControllers.append(new VrmControllerNew(addr, this));
        oldVrmControllers.append(new VrmControllerOld(addr, this));
        vrms[addr] = oldVrmControllers.last();
    }
    modes.setSettleWait(timings.settleMs, [](qint32 ms) { QThread::msleep(ulong(ms)); });
}

SerialComm::~SerialComm()
{
    if (isInitialized())
        modes.formNone();
}

bool SerialComm::isOldLudran3Software(const Version& rev)
{
    return !Ludran3Software::isCurrent(rev);
}

bool SerialComm::usesNewFirmwareClient(int addr) const
{
    return addr >= 0 && addr < SocketModuleModes::socketCount
           && vrms[size_t(addr)] == newVrmControllers.value(addr);
}

void SerialComm::_initialize()
{
    modes.setFixedConfig(fixedConfig);
    modes.initializeOutputs();

    makeBusPort(QString::fromLatin1(busPortName), busBaud);

    for (PazzikSerialClient* client : std::initializer_list<PazzikSerialClient*>{&xfrm, &ludran3, &ludran3NoAck,
                                                                                 &oldLudran3})
        joinBus(*client);
    for (int addr = 0; addr < SocketModuleModes::socketCount; ++addr) {
        for (OldPzMcController* vrm : {static_cast<OldPzMcController*>(newVrmControllers[addr]),
                                       static_cast<OldPzMcController*>(oldVrmControllers[addr])}) {
            joinBus(*vrm);
            vrm->setPauses(timings.jumpSettleMs, timings.startRetryMs);
            if (!timings.imageFolder.isEmpty())
                vrm->setImageFolder(timings.imageFolder);
        }
    }
    xfrm.setPauses(timings.jumpSettleMs, timings.startRetryMs);
    if (!timings.imageFolder.isEmpty())
        xfrm.setImageFolder(timings.imageFolder);

    if (QString reason; !openBusPort(reason))
        emit scmError(ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Failed to open serial port!")));
    busDiscoveryVerifyAndUpdate();
}

void SerialComm::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    const bool same = config == nConfig;
    config = nConfig;
    fixedConfig = nFixedConfig;
    modes.setFixedConfig(fixedConfig);
    if (!same && isInitialized())
        busDiscoveryVerifyAndUpdate();
}

// ---- bus discovery ----------------------------------------------------------

void SerialComm::busDiscoveryVerifyAndUpdate()
{
    QList<SerialMcDeviceInfo> found;
    for (quint8 addr = 0; addr < SocketModuleModes::socketCount; ++addr)
        found.append(SerialMcDeviceInfo(addr));
    SerialMcDeviceInfo xfrmInfo;
    PazzikFixedConfig unitConfig;

    for (quint8 addr = 0; addr < SocketModuleModes::socketCount; ++addr) {
        SerialMcDeviceInfo info(addr);
        if (!ok(getVrmMcDeviceInfo(addr, info)))
            continue;
        const bool current = isFamily(info.runningAppSwName, "VRM");
        if (current) {
            if (!ok(vrms[addr]->MC_UpdateDevice(QStringLiteral("VRM"), kBootLoaderRev, kVrmMainAppRev)))
                continue;
            if (!ok(getVrmMcDeviceInfo(addr, info)))
                continue;
        }
        found[addr] = info;
        vrms[addr] = current ? static_cast<VrmController*>(newVrmControllers[addr]) : oldVrmControllers[addr];
        const ErrorCodeString synth = vrms[addr]->VRM_SetSynthType(quint8(config.synthType));
        if (!ok(synth))
            qWarning() << Q_FUNC_INFO << "VRM_SetSynthType for VRM" << addr << "failed with err:" << synth.errorString;
        modes.resetVrmStatus(addr);
    }

    SerialMcDeviceInfo first;
    if (ok(getXfrmMcDeviceInfo(first))) {
        xfrmInfo = first;
        if (isFamily(first.runningAppSwName, "XFRM")) {
            SerialMcDeviceInfo second;
            if (ok(xfrm.MC_UpdateDevice(QStringLiteral("XFRM"), kBootLoaderRev, kXfrmMainAppRev))
                && ok(getXfrmMcDeviceInfo(second)))
                xfrmInfo = second;
        }
    }

    getLudran3FixedConfig(unitConfig, 3);
    if (!isOldLudran3Software(unitConfig.mainBoardSoftwareRev)) {
        const ErrorCodeString cleared = ludran3.clearSystemStatusErrors();
        if (!ok(cleared))
            qWarning() << Q_FUNC_INFO << "clearSystemStatusErrors failed with err:" << cleared.errorString;
    }
    emit newBusDiscovery(found, xfrmInfo, unitConfig);
}

ErrorCodeString SerialComm::getVrmMcDeviceInfo(quint8 addr, SerialMcDeviceInfo& info)
{
    VrmController* vrm = vrms[addr];
    ErrorCodeString result;
    for (int attempt = 0; attempt < 3; ++attempt) {
        result = vrm->VRM_ComCheck();
        if (ok(result))
            break;
    }
    if (!ok(result))
        return result;
    OLD_PZ_McSwRevInfo running;
    result = vrm->VRM_GetSwRevInfo(running);
    if (!ok(result))
        return result;
    SerialMcDeviceInfo read(addr);
    read.runningAppSwName = running.devTypeText();
    read.runningAppVersion = versionOf(running.version);
    if (isFamily(read.runningAppSwName, "VRM")) {
        OLD_PZ_McDeviceData data;
        result = vrm->MC_ReadDeviceData(data);
        if (!ok(result))
            return result;
        read.bootLoaderSwName = QStringLiteral("VRM-BL");
        read.bootLoaderVersion = versionOf(data.bootLoaderInfo.appRev);
        read.mainAppSwName = QStringLiteral("VRM-MA");
        read.mainAppVersion = versionOf(data.mainAppInfo.appRev);
        read.partNumber = data.partNumber;
        read.serialNumber = data.serialNumber;
    }
    info = read;
    return ErrorCodeString();
}

ErrorCodeString SerialComm::getXfrmMcDeviceInfo(SerialMcDeviceInfo& info)
{
    ErrorCodeString result;
    for (int attempt = 0; attempt < 3; ++attempt) {
        result = xfrm.MC_ComCheck();
        if (ok(result))
            break;
    }
    if (!ok(result))
        return result;
    OLD_PZ_McSwRevInfo running;
    result = xfrm.MC_GetSwRevInfo(running);
    if (!ok(result))
        return result;
    OLD_PZ_McDeviceData data;
    result = xfrm.MC_ReadDeviceData(data);
    if (!ok(result))
        return result;
    SerialMcDeviceInfo read(XFRM_ADDRESS);
    read.runningAppSwName = running.devTypeText();
    read.runningAppVersion = versionOf(running.version);
    read.bootLoaderSwName = QStringLiteral("XFRM-BL");
    read.bootLoaderVersion = versionOf(data.bootLoaderInfo.appRev);
    read.mainAppSwName = QStringLiteral("XFRM-MA");
    read.mainAppVersion = versionOf(data.mainAppInfo.appRev);
    read.partNumber = data.partNumber;
    read.serialNumber = data.serialNumber;
    info = read;
    return ErrorCodeString();
}

ErrorCodeString SerialComm::getLudran3FixedConfig(PazzikFixedConfig& ludran3Config, qint32 comCheckTries)
{
    ErrorCodeString result;
    for (int attempt = 0; attempt < comCheckTries; ++attempt) {
        result = ludran3.comCheckOld();
        if (ok(result))
            break;
    }
    if (!ok(result))
        return result;
    Version software;
    result = ludran3.getSwVersionOld(software);
    if (!ok(result))
        return result;
    PazzikFixedConfig read;
    if (isOldLudran3Software(software)) {
        Version fpga;
        result = oldLudran3.getFpgaVersion(fpga);
        if (!ok(result))
            return result;
        read.mainBoardSoftwareRev = software;
        read.mainBoardLinuxRev = QStringLiteral("???");
        read.mainBoardFpgaRev = fpga;
        read.mainBoardFpgaName = QStringLiteral("Ludran3");
        read.mainBoardFpgaNameRev = QStringLiteral("A");
    } else {
        result = ludran3.getFixedConfig(read);
        if (!ok(result))
            return result;
    }
    ludran3Config = read;
    return ErrorCodeString();
}

// ---- device information and module modes -----------------------------------

void SerialComm::getMcDeviceData(quint8 addr, const eSerialMcDeviceInfoLambda& retLambda)
{
    SerialMcDeviceInfo info;
    ErrorCodeString result;
    if (addr < SocketModuleModes::socketCount) {
        result = getVrmMcDeviceInfo(addr, info);
    } else if (addr == XFRM_ADDRESS) {
        result = getXfrmMcDeviceInfo(info);
    } else {
        qWarning() << Q_FUNC_INFO << "Bad addr";
        result = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid address"));
    }
    const auto answer = forwardLambda(retLambda);
    pollAnswers.hold([answer, result, info] { answer(result, ok(result) ? info : SerialMcDeviceInfo()); });
}

void SerialComm::setMcDevicesFormNone(const eLambda& retLambda)
{
    callReturnLambda(modes.formNone(), retLambda);
}

void SerialComm::setMcDevicesNormalMode(quint8 form, const currentModeFlags& iModeTop,
                                        const currentModeFlags& iModeBottom, const AmpXfrmState& ampXfrmState,
                                        const AuxXfrmState& auxXfrmState, const eLambda& retLambda)
{
    callReturnLambda(modes.normalMode(form, iModeTop, iModeBottom, ampXfrmState, auxXfrmState), retLambda);
}

void SerialComm::setMcDevicesDisconnectMode(quint8 form, const currentModeFlags& iMode, const eLambda& retLambda)
{
    callReturnLambda(modes.disconnectMode(form, iMode), retLambda);
}

void SerialComm::setMcDevicesPlcMode(quint8 form, qint32 voltage, const currentModeFlags& iMode,
                                     const eLambda& retLambda)
{
    callReturnLambda(modes.plcMode(form, voltage, iMode), retLambda);
}

void SerialComm::setMcDevicesExternalCalMode(const eLambda& retLambda)
{
    callReturnLambda(modes.externalCalMode(), retLambda);
}

// ---- the station's generator unit -------------------------------------------

bool SerialComm::refuseOnOldSoftware(const eLambda& retLambda)
{
    if (!isOldLudran3Software(fixedConfig.ludran3BoardSoftwareRev))
        return false;
    callReturnLambda(oldSoftwareError(), retLambda);
    return true;
}

void SerialComm::ludran3SetNetworkInfo(const Network& net, const eLambda& retLambda)
{
    if (isOldLudran3Software(fixedConfig.ludran3BoardSoftwareRev))
        callReturnLambda(oldLudran3.setNetworkOld(net), retLambda);
    else
        callReturnLambda(ludran3.setNetwork(net), retLambda);
}

void SerialComm::ludran3SetDateTime(const QDateTime& nDateTime, const QString& timezone, const eLambda& retLambda)
{
    if (refuseOnOldSoftware(retLambda))
        return;
    QJsonObject message;
    message.insert(QStringLiteral("uuid"), QStringLiteral("aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa"));
    message.insert(QStringLiteral("command"), QStringLiteral("set"));
    message.insert(QStringLiteral("type"), QStringLiteral("dateTime"));
    message.insert(QStringLiteral("dateTime"), toQJsonValue(nDateTime));
    message.insert(QStringLiteral("timeZone"), timezone);
    QJsonObject reply;
    callReturnLambda(ludran3.processJsonMsg(message, reply), retLambda);
}

void SerialComm::ludran3ClearStatusErrors(const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3.clearSystemStatusErrors(), retLambda);
}

void SerialComm::ludran3WfgPowerOn(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                                   bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock,
                                   const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3.WfgPowerOn(nCdefs, ampXfrmState, errDetect, applyRmsCorrections,
                                            applyPhaseCorrections, enableLineLock),
                         retLambda);
}

void SerialComm::ludran3WfgBrownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3.WfgBrownOut(cyclesPeriod, cyclesBrownout), retLambda);
}

void SerialComm::ludran3WfgPowerOff(bool force, const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3.WfgPowerOff(force), retLambda);
}

void SerialComm::ludran3WfgSetCalibration(const WfgCalibration_1_0_0& nCal, bool saveToFile, const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3.WfgSetCalibration(nCal, saveToFile), retLambda);
}

void SerialComm::ludran3WfgSaveWaveformFile(const QString& fileName, const QByteArray& data, const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3.WfgSaveWaveformFile(fileName, data), retLambda);
}

void SerialComm::ludran3WfgNewMetTdData(const MetTdResults& tdResults, const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3NoAck.WfgMetTdData(tdResults), retLambda);
}

void SerialComm::ludran3WfgNewMetFdData(const MetFdResults& fdResults, const eLambda& retLambda)
{
    if (!refuseOnOldSoftware(retLambda))
        callReturnLambda(ludran3NoAck.WfgMetFdData(fdResults), retLambda);
}

void SerialComm::ludran3RunLunuxCommand(const QByteArray& command, qint32 timeoutMs,
                                        const ErrorIntStringLambda& retLambda)
{
    if (isOldLudran3Software(fixedConfig.ludran3BoardSoftwareRev)) {
        callReturnLambda(oldSoftwareError(), qint32(0), QString(), retLambda);
        return;
    }
    qint32 exitStatus = 0;
    QString output;
    const ErrorCodeString result = ludran3.runLinuxCommand(command, exitStatus, &output, timeoutMs);
    callReturnLambda(result, exitStatus, output, retLambda);
}

void SerialComm::ludran3GetFixedConfig(const ePazzikFixedConfigLambda& retLambda)
{
    PazzikFixedConfig unitConfig;
    const ErrorCodeString result = getLudran3FixedConfig(unitConfig, 1);
    callReturnLambda(result, unitConfig, retLambda);
}

void SerialComm::ludran3GetSystemStatus(const ePazzikStatusLambda& retLambda)
{
    if (!fixedConfig.hasLudran3Board) {
        callReturnLambda(ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("No Ludran3 to get status")), PazzikStatus(),
                         retLambda);
        return;
    }
    if (isOldLudran3Software(fixedConfig.ludran3BoardSoftwareRev)) {
        Network net;
        const ErrorCodeString result = oldLudran3.getNetworkOld(net);
        PazzikStatus status;
        if (ok(result)) {
            status.operatingMode = PazzikStatus::PZ_MODE_LISTENING;
            status.ethernet = net;
        }
        callReturnLambda(result, status, retLambda);
        return;
    }
    PazzikStatus status;
    const ErrorCodeString result = ludran3.getSystemStatus(status);
    callReturnLambda(result, ok(result) ? status : PazzikStatus(), retLambda);
}

// ---- module services --------------------------------------------------------

ErrorCodeString SerialComm::checkVrmAddress(quint8 addr, const char* signature) const
{
    if (addr < SocketModuleModes::socketCount)
        return ErrorCodeString();
    qWarning() << signature << "Bad addr";
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid address"));
}

void SerialComm::getXfrmCtrlBrdStatus(const eXfrmCtrlBrdStatusLambda& retLambda)
{
    const auto answer = forwardLambda(retLambda);
    const ErrorCodeString result = xfrm.MC_ComCheck();
    const XfrmStatus status = modes.xfrmStatus();
    pollAnswers.hold([answer, result, status] { answer(result, status); });
}

void SerialComm::getVrmStatus(quint8 addr, const eVrmStatusLambda& retLambda)
{
    const auto answer = forwardLambda(retLambda);
    ErrorCodeString result = checkVrmAddress(addr, Q_FUNC_INFO);
    if (!ok(result)) {
        pollAnswers.hold([answer, result, addr] { answer(result, VrmStatus(addr)); });
        return;
    }
    VrmStatus& cached = modes.vrmStatusRef(addr);
    result = vrms[addr]->VRM_GetMeterConnected(cached.meterConnected);
    if (ok(result)) {
        result = vrms[addr]->VRM_WasReleasePressed();
        if (result.errorCode == VrmController::releasePressedCode) {
            cached.releasePressed = true;
            result = ErrorCodeString();
        } else if (ok(result)) {
            cached.releasePressed = false;
        }
    }
    const VrmStatus status = cached;
    pollAnswers.hold([answer, result, status] { answer(result, status); });
}

void SerialComm::setVrmRelay(quint8 addr, qint32 relay, bool nState, const eLambda& retLambda)
{
    const ErrorCodeString result = checkVrmAddress(addr, Q_FUNC_INFO);
    callReturnLambda(ok(result) ? vrms[addr]->VRM_SetRelay(relay, nState ? 1 : 0) : result, retLambda);
}

void SerialComm::getVrmRelay(quint8 addr, qint32 relay, const ErrorBoolLambda& retLambda)
{
    // A failed read answers its error with the relay off, never as a closed relay.
    ErrorCodeString result = checkVrmAddress(addr, Q_FUNC_INFO);
    qint32 state = 0;
    if (ok(result))
        result = vrms[addr]->VRM_GetRelay(relay, state);
    callReturnLambda(result, ok(result) && state != 0, retLambda);
}

void SerialComm::setVrmForm(quint8 addr, qint32 form, const eLambda& retLambda)
{
    const ErrorCodeString result = checkVrmAddress(addr, Q_FUNC_INFO);
    callReturnLambda(ok(result) ? vrms[addr]->VRM_SetForm(quint8(form)) : result, retLambda);
}

void SerialComm::getAllVrmRelays(quint8 addr, const ErrorStringBoolMapLambda& retLambda)
{
    ErrorCodeString result = checkVrmAddress(addr, Q_FUNC_INFO);
    QByteArray relays;
    if (ok(result))
        result = vrms[addr]->VRM_GetAllRelays(relays);
    QMap<QString, bool> map;
    if (ok(result)) {
        for (int relay = 0; relay < relays.size(); ++relay) {
            const quint8 state = quint8(relays.at(relay));
            if (state != 0xFF)
                map.insert(QString::number(relay), state != 0);
        }
    }
    callReturnLambda(result, map, retLambda);
}

std::unique_ptr<PazzikSerialClient> SerialComm::temporaryClient(quint8 addr)
{
    auto client = std::make_unique<PazzikSerialClient>(QString::fromLatin1(busPortName), busBaud, txEnablePin, addr);
    joinBus(*client);
    client->send(kMcComCheck, 0, QByteArray(), 30);
    return client;
}

void SerialComm::setMcDeviceSerialPartNumber(quint8 addr, const PartNumber& pn, const SerialNumber& sn,
                                             const eLambda& retLambda)
{
    const std::unique_ptr<PazzikSerialClient> client = temporaryClient(addr);
    ErrorCodeString result = client->send(kMcSetPartNum, 0, WireBody::bytes(pn), 1000);
    if (ok(result))
        result = client->send(kMcSetSerialNum, 0, WireBody::bytes(sn), 1000);
    if (ok(result))
        result = client->send(kMcSystemReset, 0, QByteArray(), 1000);
    if (ok(result))
        QTimer::singleShot(1, this, [this] { busDiscoveryVerifyAndUpdate(); });
    callReturnLambda(result, retLambda);
}

void SerialComm::customBppPacket(quint8 addr, quint8 cmd0, quint8 cmd1, const QByteArray& payload,
                                 qint32 expectedLenReturnBody, qint32 timeout, const ErrorByteArrayLambda& retLambda)
{
    // The length comes from a client and sizes the reply buffer: bounded
    // before anything is sent (-1 takes a reply of any length the link allows).
    if (expectedLenReturnBody < -1 || expectedLenReturnBody > customReplyCapacity) {
        callReturnLambda(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expected reply length must be -1 to %1")
                                                           .arg(customReplyCapacity)),
                         QByteArray(), retLambda);
        return;
    }
    const std::unique_ptr<PazzikSerialClient> client = temporaryClient(addr);
    QByteArray reply;
    ErrorCodeString result;
    if (expectedLenReturnBody == 0)
        result = client->send(cmd0, cmd1, payload, timeout);
    else
        result = client->request(cmd0, cmd1, payload, reply, expectedLenReturnBody, timeout);
    if (reply.size() > customReplyCapacity)
        reply.truncate(customReplyCapacity);
    customReply = reply;
    callReturnLambda(result, customReply, retLambda);
}
