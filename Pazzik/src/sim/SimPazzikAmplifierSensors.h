#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class SimI2cBusModel;
class SimPct2075;
class SimPlatformFactory;

// The temperature sensors on the generator's amplifiers of a model (I2C bus
// 1; none on a station, whose amplifiers are its unit's), all at one
// temperature. They answer from the first temperature given and follow
// each one after; until then, and again once NaN is given, they do not
// answer and read as no reading, as on a unit without them.
class SimPazzikAmplifierSensors
{
public:
    static constexpr quint8 bus = 1;

    SimPazzikAmplifierSensors(SimPlatformFactory& platform, const QString& model);

    // NaN: no sensor answers.
    void setTemperature(double degC);

private:
    // Where the model's amplifier sensors answer on the bus.
    static QVector<quint8> amplifierAddresses(const QString& model);

    std::shared_ptr<SimI2cBusModel> busModel;
    QHash<quint8, std::shared_ptr<SimPct2075>> sensors;
};
