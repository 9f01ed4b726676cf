#pragma once

#include "Linux/drivers/linuxDrivers/MemoryMapping.h"

#include <memory>

// The processor's physical address space ("/dev/mem" on the instrument, a
// simulated memory map otherwise): the companion core's reset and clock
// registers, its memories and the shared-memory window. Obtained from the
// platform factory; used by one thread at a time.
class I_PhysicalMemory
{
public:
    virtual ~I_PhysicalMemory() = default;

    // False when the memory device could not be opened.
    virtual bool isOpen() const = 0;
    // One 32-bit word, through a mapping of its page that lasts only for the
    // access, as peripheral registers need. False (nothing read or written)
    // when the address is not a multiple of 4 or cannot be mapped.
    virtual bool readWord(quint32 address, quint32& value) = 0;
    virtual bool writeWord(quint32 address, quint32 value) = 0;
    // `length` bytes from `address` on; null when they cannot be mapped.
    virtual std::unique_ptr<MemoryMapping> map(quint32 address, quint32 length) = 0;
};
