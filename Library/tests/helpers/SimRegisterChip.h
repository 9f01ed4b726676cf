#pragma once

#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>

// A small I2C chip model for tests: the first written byte selects a register,
// further written bytes fill registers from there on, reads continue from the
// selected register. Counts the transaction stops it sees.
class SimRegisterChip : public I_SimI2cDevice
{
public:
    SimRegisterChip() : registers(256, '\0') {}

    bool write(const QByteArray& data) override
    {
        if (data.isEmpty())
            return true;
        pointer = static_cast<quint8>(data.at(0));
        for (int i = 1; i < data.size(); ++i)
            registers[static_cast<quint8>(pointer++)] = data.at(i);
        return true;
    }

    QByteArray read(int length) override
    {
        QByteArray out;
        for (int i = 0; i < length && i < answerLimit; ++i)
            out.append(registers.at(static_cast<quint8>(pointer++)));
        return out;
    }

    void stop() override { ++stops; }

    QByteArray registers;
    quint8 pointer = 0;
    int stops = 0;
    int answerLimit = 1 << 16; // answer fewer bytes than asked to model a short reply
};
