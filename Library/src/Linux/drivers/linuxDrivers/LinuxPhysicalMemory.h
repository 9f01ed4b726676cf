#pragma once

#include "Linux/drivers/linuxDrivers/I_PhysicalMemory.h"

// "/dev/mem", opened for reading and writing with synchronous writes and
// mapped shared, so that every store reaches the device at once.
class LinuxPhysicalMemory : public I_PhysicalMemory
{
public:
    LinuxPhysicalMemory();
    ~LinuxPhysicalMemory() override;
    LinuxPhysicalMemory(const LinuxPhysicalMemory&) = delete;
    LinuxPhysicalMemory& operator=(const LinuxPhysicalMemory&) = delete;

    bool isOpen() const override { return fd >= 0; }
    bool readWord(quint32 address, quint32& value) override;
    bool writeWord(quint32 address, quint32 value) override;
    std::unique_ptr<MemoryMapping> map(quint32 address, quint32 length) override;

private:
    int fd = -1;
};
