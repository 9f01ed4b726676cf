#pragma once

#include "drivers/deviceDrivers/Ludran3Controller.h"
#include "drivers/deviceDrivers/Ludran3ControllerNoAck.h"
#include "drivers/deviceDrivers/OldPzLudran3Controller.h"
#include "drivers/deviceDrivers/XfrmController.h"
#include "structs/PazzikCallbackTypes.h"
#include "workers/HeldAnswers.h"
#include "workers/SocketModuleModes.h"

#include "Common/drivers/SoleInstance.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Linux/workers/SerialBusWorker.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <memory>

class VrmController;
class VrmControllerNew;
class VrmControllerOld;

// The meter test board's serial bus master: one half-duplex line
// ("/dev/ttymxc0", 115200 baud, transmit enable on GPIO 92) shared by the
// socket modules (0 to 3), the transformer board (175) and a station's
// generator unit (170, and 254 for feedback it never answers). It identifies
// the modules and brings their firmware to the program's, sets the socket
// modes the core asks for, forwards a station's generator requests to its
// unit and serves the modules' status and relays. Every request runs on the
// worker's thread, one at a time, and answers its callback once; the polls'
// answers go back together once the requests queued behind them are served.
class SerialComm : public SerialBusWorker, public SoleInstance<SerialComm>
{
    Q_OBJECT

public:
    // The instrument's waits; tests shorten them and stretch the time-outs.
    struct Timings
    {
        qint32 timeoutScale = 1;  // stretches every exchange's time-out (a loaded host)
        qint32 settleMs = 30;     // a transformer switching on or off
        qint32 jumpSettleMs = 200; // a module jumping between its programs
        qint32 startRetryMs = 100;
        QString imageFolder;      // the modules' HEX images; empty: the compiled-in ones
    };

    static constexpr const char* busPortName = "/dev/ttymxc0";
    static constexpr qint32 busBaud = 115200;
    static constexpr qint32 txEnablePin = 92;
    static constexpr int customReplyCapacity = 4096;

    explicit SerialComm(QObject* parent = nullptr);
    explicit SerialComm(const Timings& timings, QObject* parent = nullptr);
    ~SerialComm() override;

    // Read on the worker's own thread only (or before it is started).
    VrmStatus cachedVrmStatus(int addr) const { return modes.vrmStatus(addr); }
    XfrmStatus cachedXfrmStatus() const { return modes.xfrmStatus(); }
    bool usesNewFirmwareClient(int addr) const;

    // Below 3.0.0A a generator unit knows only the old command set.
    static bool isOldLudran3Software(const Version& rev);

public slots:
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    void getMcDeviceData(quint8 addr, const eSerialMcDeviceInfoLambda& retLambda);
    void setMcDevicesFormNone(const eLambda& retLambda);
    void setMcDevicesNormalMode(quint8 form, const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom,
                                const AmpXfrmState& ampXfrmState, const AuxXfrmState& auxXfrmState,
                                const eLambda& retLambda);
    void setMcDevicesDisconnectMode(quint8 form, const currentModeFlags& iMode, const eLambda& retLambda);
    void setMcDevicesPlcMode(quint8 form, qint32 voltage, const currentModeFlags& iMode, const eLambda& retLambda);
    void setMcDevicesExternalCalMode(const eLambda& retLambda);

    void ludran3SetNetworkInfo(const Network& net, const eLambda& retLambda);
    void ludran3SetDateTime(const QDateTime& nDateTime, const QString& timezone, const eLambda& retLambda);
    void ludran3ClearStatusErrors(const eLambda& retLambda);
    void ludran3WfgPowerOn(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                           bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock,
                           const eLambda& retLambda);
    void ludran3WfgBrownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda);
    void ludran3WfgPowerOff(bool force, const eLambda& retLambda);
    void ludran3WfgSetCalibration(const WfgCalibration_1_0_0& nCal, bool saveToFile, const eLambda& retLambda);
    void ludran3WfgSaveWaveformFile(const QString& fileName, const QByteArray& data, const eLambda& retLambda);
    void ludran3WfgNewMetTdData(const MetTdResults& tdResults, const eLambda& retLambda);
    void ludran3WfgNewMetFdData(const MetFdResults& fdResults, const eLambda& retLambda);
    void ludran3RunLunuxCommand(const QByteArray& command, qint32 timeoutMs, const ErrorIntStringLambda& retLambda);
    void ludran3GetFixedConfig(const ePazzikFixedConfigLambda& retLambda);
    void ludran3GetSystemStatus(const ePazzikStatusLambda& retLambda);

    void getXfrmCtrlBrdStatus(const eXfrmCtrlBrdStatusLambda& retLambda);
    void getVrmStatus(quint8 addr, const eVrmStatusLambda& retLambda);
    void setVrmRelay(quint8 addr, qint32 relay, bool nState, const eLambda& retLambda);
    void getVrmRelay(quint8 addr, qint32 relay, const ErrorBoolLambda& retLambda);
    void setVrmForm(quint8 addr, qint32 form, const eLambda& retLambda);
    void getAllVrmRelays(quint8 addr, const ErrorStringBoolMapLambda& retLambda);
    void setMcDeviceSerialPartNumber(quint8 addr, const PartNumber& pn, const SerialNumber& sn,
                                     const eLambda& retLambda);
    void customBppPacket(quint8 addr, quint8 cmd0, quint8 cmd1, const QByteArray& payload,
                         qint32 expectedLenReturnBody, qint32 timeout, const ErrorByteArrayLambda& retLambda);

signals:
    void scmError(const ErrorCodeString& err);
    void newBusDiscovery(const QList<SerialMcDeviceInfo>& serialMcDevices, const SerialMcDeviceInfo& xfrmMcDevice,
                         const PazzikFixedConfig& ludran3FixedConfig);

protected:
    void _initialize() override;

private:
    void busDiscoveryVerifyAndUpdate();
    ErrorCodeString getVrmMcDeviceInfo(quint8 addr, SerialMcDeviceInfo& info);
    ErrorCodeString getXfrmMcDeviceInfo(SerialMcDeviceInfo& info);
    ErrorCodeString getLudran3FixedConfig(PazzikFixedConfig& ludran3Config, qint32 comCheckTries);
    // Error 3 "Old Ludran3 Software" when the unit runs the old command set.
    bool refuseOnOldSoftware(const eLambda& retLambda);
    // Error 4 "Invalid address" for an address above 3.
    ErrorCodeString checkVrmAddress(quint8 addr, const char* signature) const;
    // A controller of the current command set at any address, for one request.
    std::unique_ptr<PazzikSerialClient> temporaryClient(quint8 addr);
    bool isModel(const char* name) const { return fixedConfig.mainBoardFpgaName == QLatin1String(name); }

    const Timings timings;
    QList<VrmControllerNew*> newVrmControllers;
    QList<VrmControllerOld*> oldVrmControllers;
    std::array<VrmController*, SocketModuleModes::socketCount> vrms{};
    XfrmController xfrm;
    Ludran3Controller ludran3;
    Ludran3ControllerNoAck ludran3NoAck;
    OldPzLudran3Controller oldLudran3;
    SocketModuleModes modes;
    PazzikConfig config;
    PazzikFixedConfig fixedConfig;
    QByteArray customReply;
    // The unit monitor asks every module's status (or identity) and the
    // transformer board's at once: it is answered once for all of them.
    HeldAnswers pollAnswers{this};
};
