#pragma once

#include "Sim/SimM4ResetControl.h"
#include "Sim/SimPhysicalMemoryModel.h"

#include <QByteArray>

#include <memory>

// The companion core as the application processor sees it: its reset control
// register, its clock gate and clock root, the small on-chip memory that holds
// its boot vectors, its tightly coupled memory and the on-chip memory that
// holds the shared-memory window, all laid out on a simulated memory map at
// the processor's addresses.
class SimCompanionCore
{
public:
    static constexpr quint32 kResetControl = 0x3039000C;
    static constexpr quint32 kClockGate = 0x30384010;
    static constexpr quint32 kClockRoot = 0x30388080;
    static constexpr quint32 kBootMemory = 0x00180000;
    static constexpr quint32 kBootMemorySize = 0x8000;
    static constexpr quint32 kTcm = 0x007F8000;
    static constexpr quint32 kTcmSize = 0x8000;
    static constexpr quint32 kSharedMemory = 0x00900000;
    static constexpr quint32 kSharedMemorySize = 0x80000;

    explicit SimCompanionCore(std::shared_ptr<SimPhysicalMemoryModel> memory);

    SimM4ResetControl& resetControl() { return *reset; }

    // Out of reset with its clock running.
    bool isRunning() const;
    quint32 initialStackPointer() const;
    quint32 resetVector() const;
    QByteArray tcm() const;

private:
    std::shared_ptr<SimPhysicalMemoryModel> memory;
    std::shared_ptr<SimM4ResetControl> reset;
};
