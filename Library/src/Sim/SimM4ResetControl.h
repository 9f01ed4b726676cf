#pragma once

#include "Sim/I_SimMemoryRegister.h"

#include <QMutex>

// Named failures of the companion core's reset control.
enum class SimM4ResetFault {
    None,
    StuckReset, // the self-clearing reset bits never clear
};

// The companion core's reset control register of the system reset
// controller: bit 3 enables the core, bit 0 holds it in reset until cleared
// by software, bits 1 (core) and 2 (platform) are resets that clear by
// themselves a few reads after they were written. Thread-safe.
class SimM4ResetControl : public I_SimMemoryRegister
{
public:
    static constexpr quint32 kNonSelfClearingReset = 1u << 0;
    static constexpr quint32 kCoreReset = 1u << 1;
    static constexpr quint32 kPlatformReset = 1u << 2;
    static constexpr quint32 kEnable = 1u << 3;
    static constexpr quint32 kSelfClearing = kCoreReset | kPlatformReset;

    quint32 read() override;
    void write(quint32 value) override;

    void setFault(SimM4ResetFault fault);
    // Reads that still see a written self-clearing bit set (default 1, so a
    // driver that does not wait reads it set).
    void setClearAfterReads(int reads);

    // Enabled, no reset bit set.
    bool isReleased() const;
    // The register as it stands, without counting as a read.
    quint32 value() const;

private:
    mutable QMutex mutex;
    quint32 current = 0;
    int readsUntilClear = 0;
    int clearAfterReads = 1;
    SimM4ResetFault fault = SimM4ResetFault::None;
};
