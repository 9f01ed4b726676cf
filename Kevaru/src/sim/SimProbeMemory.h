#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Sim/I_SimI2cDevice.h"
#include "Sim/PriorityInheritingMutex.h"

#include <QByteArray>
#include <QVector>

#include <memory>

// The memory in a clamp-on probe: 512 bytes answering at two consecutive
// addresses, one 256-byte bank each. A write message is a start address and
// at most one 16-byte page (bytes past the page's end wrap to its start, as
// the chip does); the chip then programs the page and NAKs everything for its
// write cycle. A read continues from the last address, running on from the
// first bank into the second. Thread-safe.
class SimProbeMemory
{
public:
    static constexpr int size = 512;
    static constexpr int bankSize = 256;
    static constexpr int pageSize = 16;
    static constexpr qint64 writeCycleMs = 3;

    struct PageWrite
    {
        qint64 ms = 0;
        int bank = 0;
        QByteArray message; // as written: address then data
    };

    explicit SimProbeMemory(std::shared_ptr<I_Clock> clock);

    // The device at the bank's address.
    std::shared_ptr<I_SimI2cDevice> bank(int index) const { return banks[index]; }

    void setRecord(const ProbeCalStruct_1_1_1& record);
    void setContents(const QByteArray& bytes); // padded with 0xFF, as erased
    QByteArray contents() const;
    QVector<PageWrite> pageWrites() const;
    // Keeps a copy of the contents in a file after every page written, for
    // tools outside the program to inspect.
    void setImageFile(const QString& path);

private:
    class Bank;
    bool write(int bank, const QByteArray& data);
    void saveImage() const;
    QByteArray read(int bank, int length);

    std::shared_ptr<I_Clock> clock;
    mutable PriorityInheritingMutex mutex;
    QByteArray bytes;
    int pointer = 0; // absolute address of the next read
    qint64 busyUntilMs = 0;
    QVector<PageWrite> writes;
    std::shared_ptr<I_SimI2cDevice> banks[2];
    QString imageFile;
};
