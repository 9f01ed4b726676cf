#pragma once

#include "Sim/SimBoardFpga.h"

#include <QByteArray>

// A board FPGA's writable registers as they stand, taken at once: a read of
// one register of the board locks its register file and copies it whole,
// and the companion core reads a dozen of them every step.
class SimBoardSnapshot
{
public:
    explicit SimBoardSnapshot(SimBoardFpga& board) : registers(board.registers().writableRegisters()) {}

    quint8 writable(quint8 reg) const { return reg < registers.size() ? quint8(registers.at(reg)) : 0; }
    bool bit(quint8 reg, quint8 bit) const { return (writable(reg) >> bit) & 1; }

private:
    QByteArray registers;
};
