/*
 * Creates the GPIO lines, attaches the FPGA model and the sensors to the simulated I2C buses and
 * writes the starting core temperature. The accessors return the same model objects the buses were
 * given, so a change made through them reaches the device on the bus.
 */
#include "sim/SimConsoleHardware.h"

#include "Common/drivers/RootPath.h"
#include "drivers/deviceDrivers/RelayBoardController.h"
#include "drivers/deviceDrivers/YarloFpga.h"
#include "Sim/SimGpioLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {
constexpr double roomTemperature = 25.0;
constexpr double coreTemperature = 45.0;
// Lines of the console beyond the relay board and the FPGA: ratio mismatch,
// auto-rundown, interlock, the converters' DMA request and the board bus's
// transmit enable.
constexpr qint32 otherLines[] = {141, 145, 59, 46, 92};
}

SimConsoleHardware::SimConsoleHardware(std::shared_ptr<SimPlatformFactory> platform)
    : sim(std::move(platform)), fpgaModel(std::make_shared<SimConsoleFpga>())
{
    QList<qint32> lines{RelayBoardController::relayC, RelayBoardController::relayEB1, RelayBoardController::relayE,
                        RelayBoardController::relayS, YarloFpga::resetGpio, YarloFpga::adcEnableGpio};
    for (qint32 line : otherLines)
        lines.append(line);
    SimGpioLines::create(lines);

    sim->i2cBus(YarloFpga::i2cBus)->addDevice(YarloFpga::i2cAddress, fpgaModel);
    for (int i = 0; i < numSensors; ++i) {
        // The temperature is set before the sensor joins the bus, so it is there from the first
        // reading.
        sensors[size_t(i)] = std::make_shared<SimPct2075>();
        sensors[size_t(i)]->setTemperature(roomTemperature);
        sim->i2cBus(sensorBus)->addDevice(sensorAddresses[i], sensors[size_t(i)]);
    }
    setCoreTemperature(coreTemperature);
}

void SimConsoleHardware::setCoreTemperature(double degC)
{
    const QString path = RootPath::resolve(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp"));
    // Opening a file for writing does not create its directories, so they are made first; existing
    // ones are no error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The value is in thousandths of a degree: 45.0 is written as "45000" and a newline.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(qRound64(degC * 1000)) + '\n');
}
