#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"
#include "Linux/drivers/deviceDrivers/PCT2075_TempSensor.h"
#include "Linux/drivers/linuxDrivers/TempSensorSom.h"
#include "Linux/workers/CompanionCoreWatch.h"
#include "Projects/Yarlo/YarloTemperatures.h"

#include <QHostAddress>
#include <QList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

// The console's housekeeping on its own thread: the companion core's
// heartbeat, the temperatures, the wired network setting and the program's
// memory use. It only reports; the core decides what follows.
class UnitMonitor : public ThreadedWorker
{
    Q_OBJECT

public:
    using AddressSource = std::function<QList<QHostAddress>()>;

    static constexpr int heartbeatPeriodMs = 20;
    static constexpr int appStatsPeriodMs = 300000;
    static constexpr int temperaturePeriodMs = 1000;
    static constexpr int networkPeriodMs = 1000;

    // The single monitor, made on first call.
    static UnitMonitor* getInstance();

    // The clock measures the run time and the time between heartbeat checks;
    // the address source lists the host's addresses in the system's order.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared(),
                         AddressSource addresses = AddressSource());
    ~UnitMonitor() override;

signals:
    void monitorError(const ErrorCodeString& error);
    void newTemperatures(const YarloTemperatures& temperatures);
    void newEthernetIP(const Network& network);

public slots:
    void m4Heartbeat();
    void getAppStats();
    void updateTemperatures();
    void updateNetworkInfo();

protected:
    void _initialize() override;

private:
    static UnitMonitor* instance;

    QTimer* m4Timer;
    QTimer* appStatsTimer;
    QTimer* tempTimer;
    QTimer* ipTimer;
    std::shared_ptr<I_Clock> clock;
    AddressSource addressSource;
    qint64 eRunTime = 0;

    // Made on first use by the slot that needs them.
    CompanionCoreWatch companion;
    std::array<std::unique_ptr<PCT2075_TempSensor>, 9> tempSensors;
    std::unique_ptr<TempSensorSom> tempSensorSom;
    Network ethernet;
};
