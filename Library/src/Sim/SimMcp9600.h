#pragma once

#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QMutex>

// Microchip MCP9600 thermocouple converter: a pointer byte selects the
// register a read returns; hot junction (0), junction difference (1) and
// cold junction (2) in two's complement sixteenths of a degree, upper byte
// first, and the device id (0x20: 0x40, revision). Thread-safe. A converter
// that does not answer is the bus's fault (no ACK, vanished device).
class SimMcp9600 : public I_SimI2cDevice
{
public:
    SimMcp9600();

    // Clamped to the register's range, rounded to 1/16 degC.
    void setHotJunction(double degC);
    void setColdJunction(double degC);

    bool write(const QByteArray& data) override;
    QByteArray read(int length) override;

private:
    QByteArray registerBytes(quint8 reg) const;

    mutable QMutex mutex;
    qint16 hotCounts = 0;
    qint16 coldCounts = 0;
    quint8 pointer = 0;
};
