#pragma once

#include <QtGlobal>

#include <functional>
#include <utility>

// A window of physical memory, mapped while the object lives. What releases
// it belongs to the memory that made it (munmap for "/dev/mem").
class MemoryMapping
{
public:
    MemoryMapping(quint8* data, quint32 size, std::function<void()> release)
        : bytes(data), length(size), releaser(std::move(release)) {}
    ~MemoryMapping()
    {
        if (releaser)
            releaser();
    }
    MemoryMapping(const MemoryMapping&) = delete;
    MemoryMapping& operator=(const MemoryMapping&) = delete;

    // The first byte of the window: the physical address it was mapped at.
    quint8* data() const { return bytes; }
    quint32 size() const { return length; }

private:
    quint8* bytes = nullptr;
    quint32 length = 0;
    std::function<void()> releaser;
};
