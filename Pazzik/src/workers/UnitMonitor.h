#pragma once

#include "structs/PazzikCallbackTypes.h"
#include "workers/ModulePoll.h"

#include "Common/drivers/SoleInstance.h"
#include "Linux/workers/UnitMonitorBase.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

#include <array>
#include <memory>

class PazzikTemperatureSensors;
class PacedPoll;

// The meter test board's unit monitor: the model's temperatures, USB
// drives, a Ludran1's GPS receiver, and the polls of the serial modules
// through the bus worker with one request in flight per module, on the
// library's monitor.
class UnitMonitor : public UnitMonitorBase, public SoleInstance<UnitMonitor>
{
    Q_OBJECT

public:
    static constexpr int vrmPeriodMs = 100;
    static constexpr int xfrmPeriodMs = 500;
    static constexpr int ludran3PeriodMs = 200;
    // The configuration's limit of sockets.
    static constexpr int maxPolledSockets = 3;
    static constexpr quint8 xfrmAddress = 175;

    // The clock measures the run time and the time between heartbeat reads.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~UnitMonitor() override;

    // "1d 2h 3m": whole days, hours and minutes.
    static QString runTimeText(qint64 elapsedMs);

public slots:
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    void getAppStats() override;
    void updateTemperatures() override;
    void pingVrms();
    void pingXfrm();
    void pingLudran3();

signals:
    void newTemperatures(const PazzikTemperatures& temps);
    void newVrmStatus(const VrmStatus& vrmStatus);
    void newXfrmControlBoardStatus(const XfrmStatus& xfrmStatus);
    void newMcDeviceData(const SerialMcDeviceInfo& info);
    void newLudran3Status(const PazzikStatus& ludran3Status);
    void newLudran3FixedConfig(const PazzikFixedConfig& ludran3FixedConfig);

    void getMcDeviceDataReq(quint8 addr, const eSerialMcDeviceInfoLambda& retLambda);
    void getVrmStatusReq(quint8 addr, const eVrmStatusLambda& retLambda);
    void getXfrmCtrlBrdStatusReq(const eXfrmCtrlBrdStatusLambda& retLambda);
    void getLudran3FixedConfigReq(const ePazzikFixedConfigLambda& retLambda);
    void getLudran3StatusReq(const ePazzikStatusLambda& retLambda);

private:
    void reportVrmAbsent(quint8 addr);
    void reportXfrmAbsent();
    void reportLudran3Absent();
    // Only a station with a unit polls it; the unit's timer sleeps meanwhile.
    bool pollsLudran3() const;

    PazzikConfig config;
    PazzikFixedConfig fixedConfig;

    std::unique_ptr<PazzikTemperatureSensors> sensors;
    std::array<ModulePoll, maxPolledSockets> vrmPolls;
    ModulePoll xfrmPoll;
    ModulePoll ludran3Poll;
    PacedPoll* ludran3Pacing = nullptr;
};
