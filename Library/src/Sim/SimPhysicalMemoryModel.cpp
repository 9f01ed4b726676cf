/*
 * Serves word and window access to a simulated address space from three stores, looked up in a
 * fixed order: a register at the exact address, then a region holding the whole word, then a table
 * of loose words. One mutex guards all of them, and regionFor relies on its caller holding it.
 * Windows from map point straight into a region's bytes, so they and the word calls see each
 * other's writes.
 */
#include "SimPhysicalMemoryModel.h"

#include <QMutexLocker>

#include <cstring>
#include <limits>
#include <utility>

namespace {
// Works in 64 bits because a range may end at the top of the address space: 0xFFFFF000 plus 0x1000
// gives 0x100000000, which would wrap to 0 in 32 bits.
quint64 endOf(quint32 base, quint64 length)
{
    return quint64(base) + length;
}
}

bool SimPhysicalMemoryModel::addRegion(quint32 base, quint32 length)
{
    if (length == 0)
        return false;
    QMutexLocker locker(&mutex);
    for (const auto& region : regions) {
        // Two ranges overlap when each starts before the other ends. Neighbours are allowed: with
        // 0x1000 bytes at 0x1000, a new base of 0x2000 fails the first test.
        if (base < endOf(region->base, region->bytes.size()) && region->base < endOf(base, length))
            return false;
    }
    auto region = std::make_shared<Region>();
    region->base = base;
    // The bytes get their size here and are not resized afterwards, which keeps the pointers
    // handed out by map valid.
    region->bytes.assign(length, 0);
    regions.push_back(std::move(region));
    return true;
}

void SimPhysicalMemoryModel::addRegister(quint32 address, std::shared_ptr<I_SimMemoryRegister> reg)
{
    QMutexLocker locker(&mutex);
    registers.insert(address, std::move(reg));
}

void SimPhysicalMemoryModel::setUnavailable(bool gone)
{
    QMutexLocker locker(&mutex);
    unavailable = gone;
}

bool SimPhysicalMemoryModel::isAvailable() const
{
    QMutexLocker locker(&mutex);
    return !unavailable;
}

std::shared_ptr<SimPhysicalMemoryModel::Region> SimPhysicalMemoryModel::regionFor(quint32 address, quint32 length) const
{
    for (const auto& region : regions) {
        // The whole range must fit, so one that runs from a region into an adjoining one finds
        // nothing.
        if (address >= region->base && endOf(address, length) <= endOf(region->base, region->bytes.size()))
            return region;
    }
    return nullptr;
}

bool SimPhysicalMemoryModel::readWord(quint32 address, quint32& value)
{
    if (address % 4 != 0)
        return false;
    QMutexLocker locker(&mutex);
    if (unavailable)
        return false;
    // A register hides any region memory under it. It is called with the mutex held, so it must
    // not call back into this model: the mutex is not recursive.
    if (const auto reg = registers.value(address)) {
        value = reg->read();
        return true;
    }
    if (const auto region = regionFor(address, 4)) {
        std::memcpy(&value, region->bytes.data() + (address - region->base), 4);
        return true;
    }
    value = looseWords.value(address);
    return true;
}

bool SimPhysicalMemoryModel::writeWord(quint32 address, quint32 value)
{
    if (address % 4 != 0)
        return false;
    QMutexLocker locker(&mutex);
    if (unavailable)
        return false;
    // Logged once the address and availability checks have passed, so refused writes leave no
    // entry, while writes to registers do.
    writeLog.append({address, value});
    if (const auto reg = registers.value(address))
        reg->write(value);
    else if (const auto region = regionFor(address, 4))
        std::memcpy(region->bytes.data() + (address - region->base), &value, 4);
    else
        looseWords.insert(address, value);
    return true;
}

std::unique_ptr<MemoryMapping> SimPhysicalMemoryModel::map(quint32 address, quint32 length)
{
    QMutexLocker locker(&mutex);
    if (unavailable || length == 0)
        return nullptr;
    auto region = regionFor(address, length);
    if (!region)
        return nullptr;
    quint8* data = region->bytes.data() + (address - region->base);
    // The mapping keeps its region alive, as a real mapping outlives the fd.
    return std::make_unique<MemoryMapping>(data, length, [region] {});
}

quint32 SimPhysicalMemoryModel::peekWord(quint32 address) const
{
    QMutexLocker locker(&mutex);
    quint32 value = 0;
    if (const auto region = regionFor(address, 4))
        std::memcpy(&value, region->bytes.data() + (address - region->base), 4);
    else
        value = looseWords.value(address);
    return value;
}

QByteArray SimPhysicalMemoryModel::peekBytes(quint32 address, quint32 length) const
{
    QMutexLocker locker(&mutex);
    const auto region = regionFor(address, length);
    if (!region || length > quint32(std::numeric_limits<int>::max()))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(region->bytes.data() + (address - region->base)), int(length));
}

QVector<SimMemoryWrite> SimPhysicalMemoryModel::writes() const
{
    QMutexLocker locker(&mutex);
    return writeLog.all();
}

void SimPhysicalMemoryModel::clearWrites()
{
    QMutexLocker locker(&mutex);
    writeLog.clear();
}
