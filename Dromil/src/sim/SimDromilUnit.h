#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimMcp9600.h"
#include "Sim/SimNmeaFeeder.h"
#include "Sim/SimPct2075.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimSmartBattery.h"
#include "Sim/SimUnitTree.h"

#include <QString>

#include <array>
#include <memory>

// What the charger tester's unit monitor reads of a simulated unit: the
// current sensors' and boards' temperature sensors and the DC sensor's
// thermocouple converter on their I2C buses, the smart battery, the module's
// thermal zone, the connection manager's service, USB drives and the GPS
// receiver on "/dev/ttymxc3"; and the backlight's and fan's PWM chips (0
// and 1), so that their duty reads back as set. Installed on a simulated
// platform before the monitor opens a device.
class SimDromilUnit
{
public:
    enum Sensor { CtA, CtB, CtC, Adc0, Adc1, Gps, numSensors };

    struct State
    {
        std::array<double, numSensors> sensorDegC{24.0, 24.5, 25.0, 31.0, 32.5, 29.0};
        double dcSensorDegC = 25.0;
        double somDegC = 45.0;
        bool batteryPresent = true;
        double batteryPercent = 80.0;
        double batteryMilliamps = 500.0;
        bool dhcp = true;
        double latitude = 32.7767;
        double longitude = -96.797;
        QString usbDrive; // a plain name such as "sda1", or none
    };

    static const QString connmanService;

    explicit SimDromilUnit(std::shared_ptr<SimPlatformFactory> platform);
    SimDromilUnit(std::shared_ptr<SimPlatformFactory> platform, const State& state);
    ~SimDromilUnit();

    void apply(const State& state);
    State state() const { return current; }

    SimPct2075& sensor(Sensor which) { return *sensors[size_t(which)]; }
    SimMcp9600& dcSensor() { return *thermocouple; }
    SimSmartBattery& battery() { return *smartBattery; }
    SimUnitTree& tree() { return unitTree; }

    // Opens the GPS receiver's port; needs an event loop on this thread.
    ErrorCodeString startGps();
    void setGpsFault(SimNmeaFault fault);

private:
    std::shared_ptr<SimPlatformFactory> platform;
    State current;
    SimUnitTree unitTree;
    std::array<std::shared_ptr<SimPct2075>, numSensors> sensors;
    std::shared_ptr<SimMcp9600> thermocouple;
    std::shared_ptr<SimSmartBattery> smartBattery;
    std::unique_ptr<SimNmeaFeeder> gps;
    SimNmeaFault gpsFault = SimNmeaFault::None;
};
