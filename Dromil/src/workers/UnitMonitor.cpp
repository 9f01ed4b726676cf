#include "workers/UnitMonitor.h"

#include "workers/DromilMetaTypes.h"
#include "workers/UnitTemperatureSensors.h"

#include "Linux/drivers/linuxDrivers/AdcPin.h"

namespace {
constexpr int gpsEnableGpio = 139;
}

// The readings land in the status; only the status and the temperatures
// are sent.
UnitMonitor::UnitMonitor(std::shared_ptr<I_Clock> clockToUse)
    : UnitMonitorBase(std::move(clockToUse))
{
    DromilMetaTypes::registerAll();
    every(emitPeriodMs, &UnitMonitor::emitStatus);
    every(batteryPeriodMs, &UnitMonitor::updateBatteryLife);
    every(flashDrivePeriodMs, &UnitMonitor::updateFlashDriveStatus);
    every(lightSensorPeriodMs, &UnitMonitor::updateLightSensor);
    connect(this, &UnitMonitor::newGpsData, this, &UnitMonitor::updateGpsInfo);
    connect(this, &UnitMonitor::newEthernetIP, this, [this](const Network& network) { status.ethernet = network; });
    connect(this, &UnitMonitor::newFlashDriveStatus, this, [this](bool there) { status.flashDriveAvailable = there; });
    // The percentage follows the battery's own curve from the state of
    // charge it reports; without a battery that is the curve at -1.
    connect(this, &UnitMonitor::newBatteryCharge, this, [this](BatteryInfo info) {
        info.percentCharge = percentCharge(info.percentCharge);
        status.battery = info;
    });
}

UnitMonitor::~UnitMonitor() = default;

void UnitMonitor::_initialize()
{
    updateBatteryLife();
    startGps(gpsEnableGpio);
    UnitMonitorBase::_initialize();
}

double UnitMonitor::percentCharge(double stateOfCharge)
{
    return 0.00849 * stateOfCharge * stateOfCharge + 0.1519 * stateOfCharge;
}

// The engine's corrections follow the temperatures, read once a second:
// only a change is worth waking its thread for.
void UnitMonitor::emitStatus()
{
    emit newMonStatus(status);
    if (temperaturesSent && sentTemperatures == status.temperatures)
        return;
    temperaturesSent = true;
    sentTemperatures = status.temperatures;
    emit newTemperatures(status.temperatures);
}

void UnitMonitor::updatePerifTemps(const DromilTemperatures& temps)
{
    status.temperatures.gfci = temps.gfci;
    status.temperatures.mitm = temps.mitm;
    status.temperatures.dornel7 = temps.dornel7;
    status.temperatures.dornel5 = temps.dornel5;
}

void UnitMonitor::updateTemperatures()
{
    if (!sensors)
        sensors = std::make_unique<UnitTemperatureSensors>();
    sensors->read(status.temperatures);
}

void UnitMonitor::updateLightSensor()
{
    if (!lightSensor)
        lightSensor = std::make_unique<AdcPin>(0, 0);
    emit newLightSensorValue(lightSensor->readInputVoltage());
}

void UnitMonitor::updateGpsInfo(const QDateTime& timeUTC, double latitude, double longitude)
{
    status.gpsTimeUTC = timeUTC;
    status.latitude = latitude;
    status.longitude = longitude;
}
