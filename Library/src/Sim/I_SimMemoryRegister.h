#pragma once

#include <QtGlobal>

// A peripheral register of the simulated memory map whose value is not plain
// memory (self-clearing bits, status that changes by itself). Called under the
// memory model's lock, once per word access.
class I_SimMemoryRegister
{
public:
    virtual ~I_SimMemoryRegister() = default;

    virtual quint32 read() = 0;
    virtual void write(quint32 value) = 0;
};
