#include "workers/UnitMonitor.h"

#include "workers/YarloMetaTypes.h"

#include <utility>

namespace {
constexpr quint8 sensorBus = 1;
// Front ends 0 to 5, then the CT inputs A to C.
constexpr quint8 sensorAddresses[9] = {0x28, 0x29, 0x2D, 0x2A, 0x2B, 0x2F, 0x4A, 0x4B, 0x4C};
}

// Without the shared memory there is no heartbeat: the companion core
// counts as not responding.
UnitMonitor::UnitMonitor(std::shared_ptr<I_Clock> clockToUse, AddressSource addresses)
    : UnitMonitorBase(std::move(clockToUse), std::move(addresses), HeartbeatTiming::OnClock,
                      CompanionCoreWatch::MissingWindow::Silent)
{
    adopt(this);
    YarloMetaTypes::registerAll();
}

UnitMonitor::~UnitMonitor() = default;

void UnitMonitor::updateTemperatures()
{
    if (!tempSensorSom) {
        for (size_t i = 0; i < tempSensors.size(); ++i)
            tempSensors[i] = std::make_unique<PCT2075_TempSensor>(sensorBus, sensorAddresses[i]);
        tempSensorSom = std::make_unique<TempSensorSom>();
    }
    YarloTemperatures temperatures;
    // A sensor that does not answer reads -273.15; that is all it reports.
    for (int i = 0; i < 6; ++i)
        tempSensors[size_t(i)]->getTemperatureDegC(temperatures.adc[i]);
    for (int i = 0; i < 3; ++i)
        tempSensors[size_t(6 + i)]->getTemperatureDegC(temperatures.ct[i]);
    temperatures.som = tempSensorSom->getCoreTempDegC();
    emit newTemperatures(temperatures);
}
