/*
 * Sets up the simulated devices of a charger tester and keeps them in step with one State. The
 * constructor builds the file tree and PWM chips, puts the temperature devices on their I2C buses
 * and then runs apply(), which is also the way to change the state later. The GPS feeder does not
 * exist before startGps(), so until then the position and the fault are only remembered for it.
 */
#include "sim/SimDromilUnit.h"

#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "Sim/SimPwmChips.h"

#include <QDateTime>

#include <cmath>

const QString SimDromilUnit::connmanService = QStringLiteral("ethernet_00142d5e6f70_cable");

namespace {
struct SimDromilI2cPlace
{
    quint8 bus;
    quint8 address;
};

// ct A, ct B, ct C, adc0, adc1, gps
constexpr SimDromilI2cPlace dromilSensorPlaces[SimDromilUnit::numSensors] = {{3, 0x4A}, {3, 0x4B}, {3, 0x48},
                                                                             {2, 0x4A}, {2, 0x4C}, {2, 0x48}};
constexpr SimDromilI2cPlace dromilThermocouplePlace{3, 0x60};
constexpr quint32 backlightPwmChip = 0;
constexpr quint32 fanPwmChip = 1;
constexpr quint8 dromilBatteryBus = 1;
constexpr int dromilGpsEnableGpio = 139;
}

SimDromilUnit::SimDromilUnit(std::shared_ptr<SimPlatformFactory> platformToUse)
    : SimDromilUnit(std::move(platformToUse), State())
{
}

SimDromilUnit::SimDromilUnit(std::shared_ptr<SimPlatformFactory> platformToUse, const State& state)
    : platform(std::move(platformToUse)), unitTree(connmanService),
      thermocouple(std::make_shared<SimMcp9600>()), smartBattery(std::make_shared<SimSmartBattery>())
{
    unitTree.build();
    SimPwmChips::create({backlightPwmChip, fanPwmChip});
    for (size_t i = 0; i < sensors.size(); ++i) {
        sensors[i] = std::make_shared<SimPct2075>();
        platform->i2cBus(dromilSensorPlaces[i].bus)->addDevice(dromilSensorPlaces[i].address, sensors[i]);
    }
    platform->i2cBus(dromilThermocouplePlace.bus)->addDevice(dromilThermocouplePlace.address, thermocouple);
    // Comes last because apply() writes to the sensors made in the loop, which are null pointers
    // before it.
    apply(state);
}

SimDromilUnit::~SimDromilUnit() = default;

void SimDromilUnit::apply(const State& state)
{
    current = state;
    for (size_t i = 0; i < sensors.size(); ++i)
        sensors[i]->setTemperature(state.sensorDegC[i]);
    thermocouple->setHotJunction(state.dcSensorDegC);
    unitTree.setModuleTemperature(state.somDegC);

    // The battery holds its charge as a capacity, so the percentage is limited to 0 to 100 and
    // scaled by the battery's own full-charge word: with a full word of 4000, 80 % is written as
    // 3200.
    const quint16 full = smartBattery->word(RRC2020_SmartBattery::SBS_FULL_CHARGE_CAPACITY);
    smartBattery->setWord(RRC2020_SmartBattery::SBS_REMAINING_CAPACITY,
                          quint16(std::lround(full * qBound(0.0, state.batteryPercent, 100.0) / 100)));
    // Limited to the signed 16-bit range first, since converting a double outside it to qint16 is
    // undefined.
    smartBattery->setCurrent(qint16(qBound(-32768.0, state.batteryMilliamps, 32767.0)));
    if (state.batteryPresent)
        platform->i2cBus(dromilBatteryBus)->addDevice(SimSmartBattery::kDefaultAddress, smartBattery);
    else
        platform->i2cBus(dromilBatteryBus)->removeDevice(SimSmartBattery::kDefaultAddress);

    unitTree.setDhcp(state.dhcp);
    unitTree.applyUsbDrive(state.usbDrive);
    if (gps)
        gps->setFix(QDateTime::currentDateTimeUtc(), state.latitude, state.longitude);
}

ErrorCodeString SimDromilUnit::startGps()
{
    // Made once: a second call gives the same feeder a fresh fix and starts it again. A fault set
    // before the first call is handed over here.
    if (!gps) {
        gps = std::make_unique<SimNmeaFeeder>(QStringLiteral("/dev/ttymxc3"), dromilGpsEnableGpio);
        gps->setFault(gpsFault);
    }
    gps->setFix(QDateTime::currentDateTimeUtc(), current.latitude, current.longitude);
    return gps->start();
}

void SimDromilUnit::setGpsFault(SimNmeaFault fault)
{
    gpsFault = fault;
    if (gps)
        gps->setFault(fault);
}
