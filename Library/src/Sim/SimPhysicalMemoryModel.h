#pragma once

#include "Linux/drivers/linuxDrivers/MemoryMapping.h"
#include "Sim/I_SimMemoryRegister.h"
#include "Sim/SimRecentLog.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QVector>

#include <memory>
#include <vector>

struct SimMemoryWrite
{
    quint32 address = 0;
    quint32 value = 0;
};

// The simulated physical address space. Regions of plain memory can be
// mapped and hold images and shared data; registers with behaviour of their
// own sit at single words; any other word reads back what was last written
// (0 at first), as a register without side effects does. The newest word
// writes are logged (SimRecentLog). Shared by every handle opened on it;
// thread-safe, except that a mapped window is plain memory, shared without a
// lock as the real one is.
class SimPhysicalMemoryModel
{
public:
    // Zeroed memory of `length` bytes at `base`; false when it would overlap
    // a region already there.
    bool addRegion(quint32 base, quint32 length);
    void addRegister(quint32 address, std::shared_ptr<I_SimMemoryRegister> reg);

    // The memory device cannot be opened, and open handles fail every access.
    void setUnavailable(bool unavailable);
    bool isAvailable() const;

    // False for an address that is not a multiple of 4.
    bool readWord(quint32 address, quint32& value);
    bool writeWord(quint32 address, quint32 value);
    // Only within one region; null otherwise.
    std::unique_ptr<MemoryMapping> map(quint32 address, quint32 length);

    // Inspection without side effects on registers: the word as memory holds
    // it (a register's own value is not consulted), and bytes of a region
    // (empty when the range is not within one).
    quint32 peekWord(quint32 address) const;
    QByteArray peekBytes(quint32 address, quint32 length) const;

    QVector<SimMemoryWrite> writes() const;
    void clearWrites();

private:
    struct Region
    {
        quint32 base = 0;
        std::vector<quint8> bytes;
    };

    std::shared_ptr<Region> regionFor(quint32 address, quint32 length) const;

    mutable QMutex mutex;
    std::vector<std::shared_ptr<Region>> regions;
    QHash<quint32, std::shared_ptr<I_SimMemoryRegister>> registers;
    QHash<quint32, quint32> looseWords;
    SimRecentLog<SimMemoryWrite> writeLog;
    bool unavailable = false;
};
