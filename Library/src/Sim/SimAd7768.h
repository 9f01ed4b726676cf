#pragma once

#include "Sim/I_SimSpiDevice.h"

#include <QMutex>

#include <array>

// Named failures of the ADC model.
enum class SimAd7768Fault {
    None,
    Unpowered, // the converter has no supply: writes are lost, registers keep their reset values
};

// Configuration port of an AD7768: 16-bit words, register number (bit 7 the
// read flag) then value. Writing 3 then 2 to the data-control register resets
// every register. A simulated front end reads the configuration from here.
// Thread-safe.
class SimAd7768 : public I_SimSpiDevice
{
public:
    SimAd7768();

    quint8 registerValue(quint8 reg) const;
    int softResets() const;
    void setFault(SimAd7768Fault fault);

    QByteArray transfer(const QByteArray& mosi, quint8 bitsPerWord, quint32 speedHz) override;

private:
    void writeLocked(quint8 reg, quint8 value);
    void resetLocked();

    mutable QMutex mutex;
    std::array<quint8, 0x60> registers{};
    bool resetArmed = false;
    int resets = 0;
    SimAd7768Fault fault = SimAd7768Fault::None;
};
