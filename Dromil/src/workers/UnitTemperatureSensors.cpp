#include "workers/UnitTemperatureSensors.h"

#include "Linux/drivers/deviceDrivers/MCP9600_ThermoToTempConv.h"
#include "Linux/drivers/deviceDrivers/PCT2075_TempSensor.h"
#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "Linux/drivers/linuxDrivers/TempSensorSom.h"

namespace {
constexpr quint8 ctSensorBus = 3;
constexpr quint8 boardSensorBus = 2;
constexpr quint8 thermalBatteryBus = 1;
constexpr quint8 thermalBatteryAddress = 0x0B;

template<typename Sensor>
double readingOf(Sensor& sensor)
{
    double value = DromilTemperatures::noReading;
    if (sensor.getTemperatureDegC(value).errorCode != ERR_NONE)
        return DromilTemperatures::noReading;
    return value;
}
}

UnitTemperatureSensors::UnitTemperatureSensors()
    : ctA(std::make_unique<PCT2075_TempSensor>(ctSensorBus, 0x4A)),
      ctB(std::make_unique<PCT2075_TempSensor>(ctSensorBus, 0x4B)),
      ctC(std::make_unique<PCT2075_TempSensor>(ctSensorBus, 0x48)),
      ctD(std::make_unique<MCP9600_ThermoToTempConv>(ctSensorBus, 0x60)),
      adc0(std::make_unique<PCT2075_TempSensor>(boardSensorBus, 0x4A)),
      adc1(std::make_unique<PCT2075_TempSensor>(boardSensorBus, 0x4C)),
      gps(std::make_unique<PCT2075_TempSensor>(boardSensorBus, 0x48)),
      battery(std::make_unique<RRC2020_SmartBattery>(thermalBatteryBus, thermalBatteryAddress)),
      som(std::make_unique<TempSensorSom>())
{
}

UnitTemperatureSensors::~UnitTemperatureSensors() = default;

void UnitTemperatureSensors::read(DromilTemperatures& temps)
{
    temps.ct[0] = readingOf(*ctA);
    temps.ct[1] = readingOf(*ctB);
    temps.ct[2] = readingOf(*ctC);
    temps.ct[3] = readingOf(*ctD);
    temps.adc0 = readingOf(*adc0);
    temps.adc1 = readingOf(*adc1);
    temps.gps = readingOf(*gps);
    double batteryTemp = temps.battery;
    if (battery->getTemperatureDegC(batteryTemp).errorCode == ERR_NONE)
        temps.battery = batteryTemp;
    double somTemp = DromilTemperatures::noReading;
    temps.som = som->readCoreTempDegC(somTemp) ? somTemp : DromilTemperatures::noReading;
}
