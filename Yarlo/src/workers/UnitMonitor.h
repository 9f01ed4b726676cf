#pragma once

#include "Linux/drivers/deviceDrivers/PCT2075_TempSensor.h"
#include "Linux/drivers/linuxDrivers/TempSensorSom.h"
#include "Common/drivers/SoleInstance.h"
#include "Linux/workers/UnitMonitorBase.h"
#include "Projects/Yarlo/YarloTemperatures.h"

#include <array>
#include <memory>

// The console's unit monitor: its front-end and CT temperatures on the
// library's monitor, which watches the companion core, the wired network
// setting and the program's memory use.
class UnitMonitor : public UnitMonitorBase, public SoleInstance<UnitMonitor>
{
    Q_OBJECT

public:
    // The clock measures the run time and the time between heartbeat checks;
    // the address source lists the host's addresses in the system's order.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared(),
                         AddressSource addresses = AddressSource());
    ~UnitMonitor() override;

signals:
    void newTemperatures(const YarloTemperatures& temperatures);

public slots:
    void updateTemperatures() override;

private:
    // Made on first use by the slot that needs them.
    std::array<std::unique_ptr<PCT2075_TempSensor>, 9> tempSensors;
    std::unique_ptr<TempSensorSom> tempSensorSom;
};
