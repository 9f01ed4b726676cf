/*
 * Passes bus traffic to the register file and keeps a time-stamped history of the register writes
 * it accepted. The mutex here guards the history alone; calls to the register file are made
 * outside it. A write reaches the registers before it appears in the history.
 */
#include "SimBoardFpga.h"

#include <mutex>

#include <utility>

namespace {
constexpr char writeCommand = 0x01;
}

SimBoardFpga::SimBoardFpga(const Version& revision, const QByteArray& name, std::shared_ptr<I_Clock> clockToUse,
                           int readableCount, int writableCount)
    : file(readableCount, writableCount), clock(std::move(clockToUse))
{
    file.setIdentity(revision, name);
}

bool SimBoardFpga::write(const QByteArray& data)
{
    if (!file.write(data))
        return false;
    if (data.size() == 3 && data.at(0) == writeCommand) {
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        // Drops the older half at once instead of shifting the vector on every write: the 4097th
        // write leaves 2049 entries.
        if (history.size() >= writeHistory)
            history.remove(0, writeHistory / 2);
        history.append({clock->nowMs(), quint8(data.at(1)), quint8(data.at(2))});
    }
    return true;
}

QByteArray SimBoardFpga::read(int length)
{
    return file.read(length);
}

void SimBoardFpga::stop()
{
    file.stop();
}

quint8 SimBoardFpga::writable(quint8 reg) const
{
    const QByteArray regs = file.writableRegisters();
    // A register beyond the file reads as 0, so bit() gives false for it.
    return reg < regs.size() ? quint8(regs.at(reg)) : 0;
}

QVector<SimBoardFpga::Write> SimBoardFpga::writes() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return history;
}

void SimBoardFpga::clearWrites()
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    history.clear();
}
