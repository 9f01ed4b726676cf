/*
 * Reads the board's temperatures into a fresh PazzikTemperatures, choosing the sensors by the FPGA
 * name and, for some models, the unit or device type. Sensor objects are created on first use and
 * kept for later reads. A failed sensor gives the noReading marker instead of an error, so one bad
 * sensor does not stop the rest; the module's core temperature gives 0 instead.
 */
#include "PazzikTemperatureSensors.h"

#include "Linux/drivers/deviceDrivers/MCP3221_ADC.h"
#include "Linux/drivers/deviceDrivers/MCP9600_ThermoToTempConv.h"
#include "Linux/drivers/deviceDrivers/PCT2075_TempSensor.h"
#include "Linux/drivers/linuxDrivers/TempSensorSom.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kNoReading = PazzikTemperatures::noReading;

// Bus in the high byte, address in the low byte: bus 1 and address 0x4C give 0x014C, so equal
// addresses on different buses stay apart.
quint16 keyOf(quint8 bus, quint8 address)
{
    return quint16(bus) << 8 | address;
}

template <typename Sensor>
double readingOf(Sensor& sensor)
{
    // On failure the marker is returned, whatever the driver may have written into value.
    double value = kNoReading;
    return sensor.getTemperatureDegC(value).errorCode == 0 ? value : kNoReading;
}

// A missing reading takes its neighbour's.
void fillFrom(double& reading, double neighbour)
{
    // The exact comparison works because the marker is assigned, never calculated. If the
    // neighbour is missing too, the marker stays.
    if (reading == kNoReading)
        reading = neighbour;
}
}

PazzikTemperatureSensors::PazzikTemperatureSensors() = default;
// Defined here, where the driver headers are included, so the sensor types are complete when they
// are destroyed.
PazzikTemperatureSensors::~PazzikTemperatureSensors() = default;

double PazzikTemperatureSensors::pct(quint8 bus, quint8 address)
{
    // A new key yields an empty pointer, which is how the first use is recognised.
    std::shared_ptr<PCT2075_TempSensor>& sensor = pcts[keyOf(bus, address)];
    if (!sensor)
        sensor = std::make_shared<PCT2075_TempSensor>(bus, address);
    return readingOf(*sensor);
}

double PazzikTemperatureSensors::thermocouple(quint8 bus, quint8 address)
{
    std::shared_ptr<MCP9600_ThermoToTempConv>& sensor = thermocouples[keyOf(bus, address)];
    if (!sensor)
        sensor = std::make_shared<MCP9600_ThermoToTempConv>(bus, address);
    return readingOf(*sensor);
}

// The module's own core: 0 when it cannot be read.
double PazzikTemperatureSensors::som()
{
    if (!moduleSensor)
        moduleSensor = std::make_unique<TempSensorSom>();
    double degC = 0;
    return moduleSensor->readCoreTempDegC(degC) ? degC : 0.0;
}

// Converts a converter count to volts, then to a resistance, then to degrees; a higher count means
// a lower temperature. A count of 2048 gives about 1.65 volts, 4702 ohms and 103 degrees. At
// 100000 ohms the logarithm is 0 and the result is 25 degrees.
double PazzikTemperatureSensors::isoTransformerDegC(quint16 raw)
{
    // Zero is also what readLudran1 passes when the converter could not be read.
    if (raw == 0)
        return kNoReading;
    const double volts = raw * 3.3 / 4095.0;
    // Full scale, 4095 counts, would make the divisor below zero.
    if (volts >= 3.3)
        return kNoReading;
    const double ohms = 4700.0 * volts / (3.3 - volts);
    const double degC = 1.0 / (std::log(ohms / 100000.0) / 4390.0 + 1.0 / 298.15) - 273.15;
    return degC <= -25.0 ? kNoReading : degC;
}

// A model not listed here gets the default temperatures, with no sensor touched.
PazzikTemperatures PazzikTemperatureSensors::read(const PazzikFixedConfig& fixedConfig, const PazzikConfig& config)
{
    PazzikTemperatures temps;
    const QString& model = fixedConfig.mainBoardFpgaName;
    if (model == QLatin1String("Ludran1"))
        readLudran1(temps);
    else if (model == QLatin1String("Ludran2"))
        readLudran2(temps, config.synthType);
    else if (model == QLatin1String("Ludran3"))
        readLudran3(temps);
    else if (model == QLatin1String("Ludran4"))
        readLudran4(temps, fixedConfig.deviceModel == QLatin1String("Fexo15"));
    return temps;
}

void PazzikTemperatureSensors::readLudran1(PazzikTemperatures& temps)
{
    temps.adc[0] = pct(2, 0x28);
    temps.adc[3] = pct(2, 0x2A);
    temps.adcCt[0] = pct(2, 0x48);
    temps.adcCt[1] = pct(2, 0x4A);
    temps.adcCt[2] = pct(2, 0x4B);
    temps.mbSom = som();
    // Master and slave amplifiers: the hotter one counts.
    temps.wfg[0] = std::max(pct(1, 0x4C), pct(1, 0x4E));
    temps.wfg[3] = std::max(pct(1, 0x4B), pct(1, 0x4F));
    // Copies the readings just taken; no second bus access is made.
    for (int phase = 0; phase < 3; ++phase)
        temps.wfgCt[phase] = temps.adcCt[phase];
    if (!isoAdc)
        isoAdc = std::make_unique<MCP3221_ADC>(1, 0x4D);
    quint16 raw = 0;
    if (isoAdc->getAdcData(raw).errorCode != 0)
        raw = 0;
    temps.wfgIsoXmfr = isoTransformerDegC(raw);
}

void PazzikTemperatureSensors::readLudran2(PazzikTemperatures& temps, quint32 synthType)
{
    if (synthType == PazzikConfig::SinglePhaseUnit) {
        temps.adc[0] = pct(1, 0x28);
        temps.adc[3] = pct(1, 0x29);
        temps.adcCt[0] = pct(1, 0x48);
    } else if (synthType == PazzikConfig::SeriesParallelUnit) {
        temps.adc[0] = pct(1, 0x28);
        temps.adc[3] = pct(1, 0x2A);
        temps.adc[4] = pct(1, 0x2B);
        temps.adc[5] = pct(1, 0x2F);
        temps.adcCt[0] = pct(1, 0x48);
        temps.adcCt[1] = pct(1, 0x4B);
        temps.adcCt[2] = pct(1, 0x4A);
    } else {
        // Other unit types leave before any sensor is read, so even the module's core temperature
        // keeps its default.
        return;
    }
    temps.wfg[0] = pct(1, 0x4C);
    temps.wfg[3] = pct(1, 0x4D);
    temps.mbSom = som();
    temps.wfgCt[0] = temps.adcCt[0];
    fillFrom(temps.adc[0], temps.adcCt[0]);
    fillFrom(temps.adc[3], temps.adcCt[0]);
    if (synthType == PazzikConfig::SeriesParallelUnit) {
        // Channel 3 must be filled before it serves as the neighbour here: if channels 3 and 4 are
        // both missing and the first current sensor reads 31, both become 31. In the reverse order
        // channel 4 would stay without a reading.
        fillFrom(temps.adc[4], temps.adc[3]);
        fillFrom(temps.adc[5], temps.adc[3]);
    }
}

void PazzikTemperatureSensors::readLudran3(PazzikTemperatures& temps)
{
    // The position in the table is the channel number, so the order matters although the addresses
    // are not ascending.
    static constexpr quint8 kAddresses[6] = {0x4C, 0x4D, 0x4E, 0x4A, 0x49, 0x48};
    for (int channel = 0; channel < 6; ++channel)
        temps.wfg[channel] = pct(1, kAddresses[channel]);
    temps.wfgSom = som();
}

void PazzikTemperatureSensors::readLudran4(PazzikTemperatures& temps, bool withTerminals)
{
    static constexpr quint8 kAdcAddresses[6] = {0x28, 0x29, 0x2D, 0x2A, 0x2B, 0x2F};
    static constexpr quint8 kCtAddresses[3] = {0x48, 0x4B, 0x4A};
    static constexpr quint8 kTerminalAddresses[5] = {0x61, 0x64, 0x65, 0x66, 0x67};
    for (int channel = 0; channel < 6; ++channel)
        temps.adc[channel] = pct(1, kAdcAddresses[channel]);
    for (int phase = 0; phase < 3; ++phase)
        temps.adcCt[phase] = pct(1, kCtAddresses[phase]);
    temps.mbSom = som();
    // Without terminals their entries keep the defaults and no thermocouple object is created.
    if (withTerminals)
        for (int terminal = 0; terminal < 5; ++terminal)
            temps.terminal[terminal] = thermocouple(1, kTerminalAddresses[terminal]);
}
