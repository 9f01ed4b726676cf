#include "sim/SimPazzikAmplifierSensors.h"

#include "Sim/SimI2cBusModel.h"
#include "Sim/SimPct2075.h"
#include "Sim/SimPlatformFactory.h"

#include <QVector>

#include <cmath>

// A Ludran1 has a master and a slave amplifier per channel.
QVector<quint8> SimPazzikAmplifierSensors::amplifierAddresses(const QString& model)
{
    if (model == QLatin1String("Ludran1"))
        return {0x4C, 0x4E, 0x4B, 0x4F};
    if (model == QLatin1String("Ludran2"))
        return {0x4C, 0x4D};
    if (model == QLatin1String("Ludran3"))
        return {0x4C, 0x4D, 0x4E, 0x4A, 0x49, 0x48};
    return {};
}

SimPazzikAmplifierSensors::SimPazzikAmplifierSensors(SimPlatformFactory& platform, const QString& model)
    : busModel(platform.i2cBus(bus))
{
    // Fitted now, silent, rather than when a temperature first comes: the
    // unit's sensor reader has by then opened the bus as it then stood.
    for (quint8 address : amplifierAddresses(model)) {
        auto sensor = std::make_shared<SimPct2075>();
        sensors.insert(address, sensor);
        busModel->addDevice(address, sensor);
        busModel->setFault(address, SimI2cFault::NoAck);
    }
}

void SimPazzikAmplifierSensors::setTemperature(double degC)
{
    const bool answering = !std::isnan(degC);
    for (auto it = sensors.cbegin(); it != sensors.cend(); ++it) {
        if (answering)
            it.value()->setTemperature(degC);
        busModel->setFault(it.key(), answering ? SimI2cFault::None : SimI2cFault::NoAck);
    }
}
