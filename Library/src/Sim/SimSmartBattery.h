#pragma once

#include "Sim/SimSmbusDevice.h"

#include <QHash>

// A smart battery speaking Smart Battery Data: word commands answer low byte,
// high byte, PEC; block commands (the texts) answer the count, the bytes,
// PEC; an unknown command is NAKed. The pack behaves: current flowing for a
// while changes the remaining capacity, and with it the states of charge and
// the run times. Thread-safe.
class SimSmartBattery : public SimSmbusDevice
{
public:
    static constexpr quint8 kDefaultAddress = 0x0B;

    explicit SimSmartBattery(quint8 address = kDefaultAddress);

    // Setting a capacity or a current updates what follows from it.
    void setWord(quint8 command, quint16 value);
    quint16 word(quint8 command) const;
    void setText(quint8 command, const QByteArray& text);

    // Current into the pack in mA (negative discharges); the average follows.
    void setCurrent(qint16 milliamps);
    // Lets the present current flow for `seconds`.
    void advance(double seconds);

protected:
    bool handleWrite(const QByteArray& data) override;
    QByteArray handleRead(int length) override;

private:
    void updateDerivedLocked();

    QHash<quint8, quint16> words;
    QHash<quint8, QByteArray> texts;
    double remainingMilliampHours = 0;
    quint8 command = 0;
};
