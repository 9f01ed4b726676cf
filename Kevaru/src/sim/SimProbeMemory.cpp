/*
 * Simulates the probe's memory chip on the I2C bus. Both banks are thin devices that pass their
 * index on to one shared memory, so they have the byte array, the read pointer and the busy time
 * in common, and one mutex guards all of it. A write with data starts the busy time, during which
 * further writes are refused.
 */
#include "SimProbeMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <mutex>
#include <utility>

class SimProbeMemory::Bank : public I_SimI2cDevice
{
public:
    Bank(SimProbeMemory& memory, int index) : memory(memory), index(index) {}
    bool write(const QByteArray& data) override { return memory.write(index, data); }
    QByteArray read(int length) override { return memory.read(index, length); }

private:
    // A plain reference: holding a bank's shared pointer does not keep the memory alive, so the
    // memory must outlive every use of its banks.
    SimProbeMemory& memory;
    int index;
};

SimProbeMemory::SimProbeMemory(std::shared_ptr<I_Clock> clockToUse)
    : clock(std::move(clockToUse)), bytes(size, '\xFF')
{
    banks[0] = std::make_shared<Bank>(*this, 0);
    banks[1] = std::make_shared<Bank>(*this, 1);
}

void SimProbeMemory::setRecord(const ProbeCalStruct_1_1_1& record)
{
    setContents(QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record)));
}

void SimProbeMemory::setContents(const QByteArray& newBytes)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    bytes = newBytes.left(size);
    bytes.append(QByteArray(size - bytes.size(), '\xFF'));
    saveImage();
}

QByteArray SimProbeMemory::contents() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return bytes;
}

QVector<SimProbeMemory::PageWrite> SimProbeMemory::pageWrites() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return writes;
}

bool SimProbeMemory::write(int bank, const QByteArray& data)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    const qint64 now = clock->nowMs();
    // A refused message leaves the read pointer where it was and is not logged.
    if (now < busyUntilMs || data.isEmpty())
        return false;
    const int address = quint8(data.at(0));
    pointer = bank * bankSize + address;
    if (data.size() == 1)
        return true;
    // Bank 1, address 30 and four data bytes give page start 272, and the bytes land at 286, 287,
    // 272 and 273.
    const int pageStart = bank * bankSize + (address / pageSize) * pageSize;
    for (int i = 1; i < data.size(); ++i)
        bytes[pageStart + (address + i - 1) % pageSize] = data.at(i);
    busyUntilMs = now + writeCycleMs;
    writes.append({now, bank, data});
    saveImage();
    return true;
}

void SimProbeMemory::setImageFile(const QString& path)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    imageFile = path;
    saveImage();
}

void SimProbeMemory::saveImage() const
{
    // Runs under the lock that its callers already hold.
    if (imageFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(imageFile).absolutePath());
    QFile file(imageFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray SimProbeMemory::read(int, int length)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    QByteArray out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        out.append(bytes.at(pointer));
        // Runs on from 511 to 0.
        pointer = (pointer + 1) % size;
    }
    return out;
}
