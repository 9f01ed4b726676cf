#pragma once

#include "Linux/drivers/linuxDrivers/I_PhysicalMemory.h"

#include <memory>

// The window of physical memory through which the programs exchange data with
// the companion core. Mapped for the lifetime of the object; each program lays
// its own shared-data layout over sharedMemPtr.
class M4MemoryMapper
{
public:
    static constexpr quint32 kSharedMemAddress = 0x901000;
    static constexpr quint32 kSharedMemSize = 0x46FFF;

    // A failed open or map is logged at critical level and leaves
    // sharedMemPtr null.
    M4MemoryMapper();
    ~M4MemoryMapper();
    M4MemoryMapper(const M4MemoryMapper&) = delete;
    M4MemoryMapper& operator=(const M4MemoryMapper&) = delete;

    quint8* sharedMemPtr = nullptr;

private:
    std::unique_ptr<I_PhysicalMemory> devMem;
    std::unique_ptr<MemoryMapping> mapping; // declared last: unmapped first
};
