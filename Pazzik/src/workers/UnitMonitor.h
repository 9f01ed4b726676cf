#pragma once

#include "structs/PazzikCallbackTypes.h"
#include "workers/ModulePoll.h"

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/Network.h"
#include "Linux/workers/CompanionCoreWatch.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

#include <QDateTime>

#include <array>
#include <memory>

class A2235H_GPS;
class PazzikTemperatureSensors;
class QTimer;

// The meter test board's monitoring worker ("Unit Monitor"): the companion
// core's heartbeat, the model's temperatures, the wired network, USB
// drives, its own memory use, a Ludran1's GPS receiver, and the polls of
// the serial modules through the bus worker with one request in flight per
// module. It only reports, by signals; the core decides what follows.
class UnitMonitor : public ThreadedWorker
{
    Q_OBJECT

public:
    static constexpr int heartbeatPeriodMs = 20;
    static constexpr int appStatsPeriodMs = 300000;
    static constexpr int temperaturePeriodMs = 1000;
    static constexpr int networkPeriodMs = 1000;
    static constexpr int vrmPeriodMs = 100;
    static constexpr int xfrmPeriodMs = 500;
    static constexpr int ludran3PeriodMs = 200;
    static constexpr int flashDrivePeriodMs = 3000;
    static constexpr int heartbeatChecksForOutage = 3;
    // The configuration's limit of sockets.
    static constexpr int maxPolledSockets = 3;
    static constexpr quint8 xfrmAddress = 175;

    static UnitMonitor* getInstance();

    // The clock measures the run time and the time between heartbeat reads.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~UnitMonitor() override;

    // "1d 2h 3m": whole days, hours and minutes.
    static QString runTimeText(qint64 elapsedMs);

public slots:
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    void m4Heartbeat();
    void getAppStats();
    void updateTemperatures();
    void updateNetworkInfo();
    void updateFlashDriveStatus();
    void pingVrms();
    void pingXfrm();
    void pingLudran3();

signals:
    void monitorError(const ErrorCodeString& err);
    void newTemperatures(const PazzikTemperatures& temps);
    void newEthernetIP(const Network& mEth);
    void newVrmStatus(const VrmStatus& vrmStatus);
    void newXfrmControlBoardStatus(const XfrmStatus& xfrmStatus);
    void newMcDeviceData(const SerialMcDeviceInfo& info);
    void newLudran3Status(const PazzikStatus& ludran3Status);
    void newLudran3FixedConfig(const PazzikFixedConfig& ludran3FixedConfig);
    void newGpsData(const QDateTime& timeUTC, double latitude, double longitude);
    void newFlashDriveStatus(bool usbAvailable);

    void getMcDeviceDataReq(quint8 addr, const eSerialMcDeviceInfoLambda& retLambda);
    void getVrmStatusReq(quint8 addr, const eVrmStatusLambda& retLambda);
    void getXfrmCtrlBrdStatusReq(const eXfrmCtrlBrdStatusLambda& retLambda);
    void getLudran3FixedConfigReq(const ePazzikFixedConfigLambda& retLambda);
    void getLudran3StatusReq(const ePazzikStatusLambda& retLambda);

protected:
    void _initialize() override;

private:
    QTimer* makeTimer(int intervalMs, void (UnitMonitor::*slot)());
    void reportVrmAbsent(quint8 addr);
    void reportXfrmAbsent();
    void reportLudran3Absent();

    static UnitMonitor* instance;

    std::shared_ptr<I_Clock> clock;
    QList<QTimer*> timers;
    qint64 startedMs = 0;
    PazzikConfig config;
    PazzikFixedConfig fixedConfig;

    CompanionCoreWatch companion;
    std::unique_ptr<PazzikTemperatureSensors> sensors;
    Network ethernet;
    std::array<ModulePoll, maxPolledSockets> vrmPolls;
    ModulePoll xfrmPoll;
    ModulePoll ludran3Poll;
    A2235H_GPS* gpsChip = nullptr;
};
