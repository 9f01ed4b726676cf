#pragma once

#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

#include <QMap>

#include <memory>

class MCP3221_ADC;
class MCP9600_ThermoToTempConv;
class PCT2075_TempSensor;
class TempSensorSom;

// The temperature sensors of the meter test board models, each made on
// first use, and each model's completions of what they read: a sensor that
// does not answer reads as the no-reading value, and a model's missing
// readings are filled from its neighbours. Runs on the unit monitor's
// thread only.
class PazzikTemperatureSensors
{
public:
    PazzikTemperatureSensors();
    ~PazzikTemperatureSensors();

    // The model is the fixed configuration's main-board FPGA name.
    PazzikTemperatures read(const PazzikFixedConfig& fixedConfig, const PazzikConfig& config);

    // The isolation transformer's NTC (100 kOhm at 25 degC, B 4390) against
    // 4.7 kOhm to 3.3 V, from the 12-bit reading; -25 degC or below, and a
    // reading of 0, give the no-reading value.
    static double isoTransformerDegC(quint16 raw);

private:
    void readLudran1(PazzikTemperatures& temps);
    void readLudran2(PazzikTemperatures& temps, quint32 synthType);
    void readLudran3(PazzikTemperatures& temps);
    void readLudran4(PazzikTemperatures& temps, bool withTerminals);

    double pct(quint8 bus, quint8 address);
    double thermocouple(quint8 bus, quint8 address);
    double som();

    QMap<quint16, std::shared_ptr<PCT2075_TempSensor>> pcts;
    QMap<quint16, std::shared_ptr<MCP9600_ThermoToTempConv>> thermocouples;
    std::unique_ptr<MCP3221_ADC> isoAdc;
    std::unique_ptr<TempSensorSom> moduleSensor;
};
