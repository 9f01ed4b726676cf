/*
 * Lays the core's reset register and three memory regions onto the shared memory model, then works
 * out the core's state by peeking at that same model, so nothing about the clocks or boot vectors
 * is cached here.
 */
#include "SimCompanionCore.h"

#include <utility>

namespace {
constexpr quint32 kClockGateOn = 0x3;
constexpr quint32 kClockRootEnable = 1u << 28;
}

SimCompanionCore::SimCompanionCore(std::shared_ptr<SimPhysicalMemoryModel> memoryModel)
    : memory(std::move(memoryModel)), reset(std::make_shared<SimM4ResetControl>())
{
    memory->addRegister(kResetControl, reset);
    memory->addRegion(kBootMemory, kBootMemorySize);
    memory->addRegion(kTcm, kTcmSize);
    memory->addRegion(kSharedMemory, kSharedMemorySize);
}

bool SimCompanionCore::isRunning() const
{
    // Both gate bits must be set: a gate value of 0x1 masks to 0x1, not 0x3, and counts as
    // stopped.
    return reset->isReleased() && (memory->peekWord(kClockGate) & kClockGateOn) == kClockGateOn
        && (memory->peekWord(kClockRoot) & kClockRootEnable);
}

quint32 SimCompanionCore::initialStackPointer() const
{
    return memory->peekWord(kBootMemory);
}

quint32 SimCompanionCore::resetVector() const
{
    return memory->peekWord(kBootMemory + 4);
}

QByteArray SimCompanionCore::tcm() const
{
    return memory->peekBytes(kTcm, kTcmSize);
}
