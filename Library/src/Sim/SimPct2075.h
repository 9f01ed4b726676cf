#pragma once

#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QMutex>

// Named failures of the temperature sensor model.
enum class SimPct2075Fault {
    None,
    Frozen, // the converter stopped: the temperature register keeps its last value
};

// NXP PCT2075 temperature sensor: a pointer register selects temperature (0,
// read-only), configuration (1), hysteresis (2), overtemperature (3) or idle
// time (4); the pointer stays where the last write left it, on the
// temperature register after power-on. Thread-safe.
class SimPct2075 : public I_SimI2cDevice
{
public:
    SimPct2075();

    // Clamped to the sensor's range and resolution (-55 to 125 degC, 0.125).
    void setTemperature(double degC);
    void setFault(SimPct2075Fault fault);

    bool write(const QByteArray& data) override;
    QByteArray read(int length) override;

private:
    mutable QMutex mutex;
    QByteArray registers[5];
    quint8 pointer = 0;
    SimPct2075Fault fault = SimPct2075Fault::None;
};
