#pragma once

#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QMutex>

// Microchip MCP3221 12-bit converter: no registers; every read returns the
// latest conversion, most significant byte first, the top four bits zero.
// A write is not acknowledged. Thread-safe.
class SimMcp3221 : public I_SimI2cDevice
{
public:
    // Clamped to 0-4095.
    void setRaw(int raw);
    // Two bytes as given, to show what the driver makes of bits it does not mask.
    void setBytes(quint8 high, quint8 low);

    bool write(const QByteArray& data) override;
    QByteArray read(int length) override;

private:
    mutable QMutex mutex;
    QByteArray conversion = QByteArray(2, '\0');
};
