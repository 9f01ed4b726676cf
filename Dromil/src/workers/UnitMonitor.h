#pragma once

#include "Common/drivers/SoleInstance.h"
#include "Linux/workers/UnitMonitorBase.h"
#include "structs/UnitMonitorStatus.h"

#include <memory>

class AdcPin;
class UnitTemperatureSensors;

// The charger tester's unit monitor: what the library's monitor reads and
// its own temperatures, merged with the peripherals' temperatures into one
// status that goes to the core ten times a second (the temperatures to the
// engine when they change).
class UnitMonitor : public UnitMonitorBase, public SoleInstance<UnitMonitor>
{
    Q_OBJECT

public:
    static constexpr int emitPeriodMs = 100;
    static constexpr int batteryPeriodMs = 3000;
    static constexpr int lightSensorPeriodMs = 100;

    // The clock measures the running time and the time between heartbeat reads.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~UnitMonitor() override;

    // The charge shown for a relative state of charge read from the battery.
    static double percentCharge(double stateOfCharge);

    const UnitMonitorStatus& currentStatus() const { return status; }

signals:
    void newMonStatus(const UnitMonitorStatus& status);
    void newTemperatures(const DromilTemperatures& temps);
    // The light sensor's input for the backlight's regulation.
    void newLightSensorValue(double volts);

public slots:
    // The peripherals' groups only; the unit's own sensors stay the monitor's.
    void updatePerifTemps(const DromilTemperatures& temps);
    void emitStatus();
    void updateTemperatures() override;
    void updateGpsInfo(const QDateTime& timeUTC, double latitude, double longitude);
    void updateLightSensor();

protected:
    void _initialize() override;

private:
    UnitMonitorStatus status;
    DromilTemperatures sentTemperatures;
    bool temperaturesSent = false;
    // Made on first use, on the monitor's thread.
    std::unique_ptr<UnitTemperatureSensors> sensors;
    std::unique_ptr<AdcPin> lightSensor;
};
