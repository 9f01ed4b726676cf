#pragma once

#include "Projects/Dromil/DromilTemperatures.h"

#include <memory>

class MCP9600_ThermoToTempConv;
class PCT2075_TempSensor;
class RRC2020_SmartBattery;
class TempSensorSom;

// The charger tester's own temperature sensors: the current sensors' and
// the boards' on I2C buses 3 and 2, the battery's and the module's. A sensor
// that does not answer reads as no reading (-300.0), as the record marks
// it, rather than its driver's -273.15 or the module's 0 degC, which a page
// or a client would take for a temperature; the battery keeps its previous
// value.
class UnitTemperatureSensors
{
public:
    UnitTemperatureSensors();
    ~UnitTemperatureSensors();

    // Reads ct A, B, C, the DC sensor, adc0, adc1, gps, the battery and the
    // module, in that order, into their fields of `temps`.
    void read(DromilTemperatures& temps);

private:
    std::unique_ptr<PCT2075_TempSensor> ctA;
    std::unique_ptr<PCT2075_TempSensor> ctB;
    std::unique_ptr<PCT2075_TempSensor> ctC;
    std::unique_ptr<MCP9600_ThermoToTempConv> ctD;
    std::unique_ptr<PCT2075_TempSensor> adc0;
    std::unique_ptr<PCT2075_TempSensor> adc1;
    std::unique_ptr<PCT2075_TempSensor> gps;
    std::unique_ptr<RRC2020_SmartBattery> battery;
    std::unique_ptr<TempSensorSom> som;
};
