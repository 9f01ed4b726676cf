/*
 * Simulates the configuration port of a MachXO2 FPGA with two page-organised flash areas. write()
 * decodes a command under the lock; commands that return data leave it in `reply` for the
 * following read(), and stop() drops what was not fetched. Erasing starts a busy period measured
 * on the injected clock, during which nearly everything is refused. A normal update goes offline,
 * erases, sets an address, programs or reads pages, marks the design done and refreshes.
 */
#include "SimMachXO2ConfigPort.h"

#include <QMutexLocker>

#include <utility>

namespace {
constexpr int kPageBytes = 16;
constexpr quint8 kEraseCfg = 0x04;
constexpr quint8 kEraseUfm = 0x08;
}

SimMachXO2ConfigPort::SimMachXO2ConfigPort(std::shared_ptr<I_Clock> clockToUse, int cfgPages, int ufmPages)
    : clock(std::move(clockToUse))
{
    cfgFlash_ = {QByteArray(cfgPages * kPageBytes, '\0'), cfgPages};
    ufmFlash_ = {QByteArray(ufmPages * kPageBytes, '\0'), ufmPages};
}

void SimMachXO2ConfigPort::setFault(SimMachXO2Fault newFault, int times)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
    faultTimes = times;
}

void SimMachXO2ConfigPort::setEraseTimes(qint64 cfgMs, qint64 ufmMs)
{
    QMutexLocker locker(&mutex);
    cfgEraseMs = cfgMs;
    ufmEraseMs = ufmMs;
}

void SimMachXO2ConfigPort::setRefreshHandler(std::function<void()> handler)
{
    QMutexLocker locker(&mutex);
    refreshHandler = std::move(handler);
}

QByteArray SimMachXO2ConfigPort::cfgFlash() const
{
    QMutexLocker locker(&mutex);
    return cfgFlash_.bytes;
}

QByteArray SimMachXO2ConfigPort::ufmFlash() const
{
    QMutexLocker locker(&mutex);
    return ufmFlash_.bytes;
}

bool SimMachXO2ConfigPort::isDone() const
{
    QMutexLocker locker(&mutex);
    return done;
}

bool SimMachXO2ConfigPort::isOffline() const
{
    QMutexLocker locker(&mutex);
    return offline;
}

int SimMachXO2ConfigPort::refreshCount() const
{
    QMutexLocker locker(&mutex);
    return refreshes;
}

bool SimMachXO2ConfigPort::faultHits(SimMachXO2Fault which)
{
    // Each hit uses up one of the fault's times, and the last one switches it off. A negative
    // count never runs out, and 0 never hits.
    if (fault != which || faultTimes == 0)
        return false;
    if (faultTimes > 0 && --faultTimes == 0)
        fault = SimMachXO2Fault::None;
    return true;
}

bool SimMachXO2ConfigPort::isBusyLocked() const
{
    return clock->nowMs() < busyUntil;
}

bool SimMachXO2ConfigPort::write(const QByteArray& data)
{
    std::function<void()> startDesign;
    bool acknowledged = true;
    {
        QMutexLocker locker(&mutex);
        reply.clear();
        // A refresh starts the design only when it is marked done and the port is not busy;
        // without the done mark it is still acknowledged and counted, but the handler does not
        // run.
        const bool loaded = !data.isEmpty() && quint8(data.at(0)) == 0x79 && done && !isBusyLocked();
        acknowledged = data.isEmpty() || command(data);
        if (loaded)
            startDesign = refreshHandler;
    }
    // Outside the lock, so that the handler may look at the flash.
    if (startDesign)
        startDesign();
    return acknowledged;
}

QByteArray SimMachXO2ConfigPort::read(int length)
{
    QMutexLocker locker(&mutex);
    const QByteArray out = reply.left(length);
    reply.clear();
    return out;
}

void SimMachXO2ConfigPort::stop()
{
    QMutexLocker locker(&mutex);
    reply.clear();
}

bool SimMachXO2ConfigPort::command(const QByteArray& data)
{
    const quint8 cmd = quint8(data.at(0));
    // This command and the busy query below come before the busy test, as they must be answered
    // during an erase.
    if (cmd == 0xFF)
        return true;
    if (cmd == 0xF0) {
        // The real busy state is asked first, so a limited StuckBusy fault is not used up while an
        // erase is still running.
        const bool busy = isBusyLocked() || faultHits(SimMachXO2Fault::StuckBusy);
        reply = QByteArray(1, busy ? '\x80' : '\x00');
        return true;
    }
    if (isBusyLocked())
        return false;
    if (cmd == 0xC6) {
        offline = true;
        return true;
    }
    if (cmd == 0x79) {
        offline = false;
        ++refreshes;
        return true;
    }
    // Everything from here on needs the offline state, which 0xC6 enters and a refresh leaves.
    if (!offline)
        return false;
    switch (cmd) {
    case 0x0E: return data.size() >= 2 && erase(quint8(data.at(1)));
    case 0xB4: return setAddress(data);
    case 0x70: return program(false, data);
    case 0xC9: return program(true, data);
    case 0x73: return readPage(false);
    case 0xCA: return readPage(true);
    case 0x5E:
        done = true;
        return true;
    default: return false;
    }
}

bool SimMachXO2ConfigPort::erase(quint8 sectors)
{
    // Acknowledged like a real erase, but the flash keeps its content and no busy time starts.
    if (faultHits(SimMachXO2Fault::EraseIgnored))
        return true;
    qint64 busyFor = 0;
    if (sectors & kEraseCfg) {
        cfgFlash_.bytes.fill('\0');
        done = false;
        busyFor = cfgEraseMs;
    }
    if (sectors & kEraseUfm) {
        ufmFlash_.bytes.fill('\0');
        // Both areas erase together, so the longer time counts: 50 ms and 200 ms make 200 ms, not
        // 250.
        busyFor = qMax(busyFor, ufmEraseMs);
    }
    busyUntil = clock->nowMs() + busyFor;
    return true;
}

bool SimMachXO2ConfigPort::setAddress(const QByteArray& data)
{
    // B4 00 00 00, then sector select, 00, page bits 13-8, page bits 7-0.
    if (data.size() != 8)
        return false;
    addressInUfm = quint8(data.at(4)) & 0x40;
    // Fourteen bits of page number: 0x01 and 0x02 give page 258. Whether the page exists is tested
    // when it is used.
    page = (quint8(data.at(6)) & 0x3F) << 8 | quint8(data.at(7));
    return true;
}

bool SimMachXO2ConfigPort::program(bool ufm, const QByteArray& data)
{
    Flash& flash = flashAt(ufm);
    // The command must match the area last addressed, and a page past the end is refused, so
    // stepping on cannot run out of the flash.
    if (data.size() != 4 + kPageBytes || addressInUfm != ufm || page >= flash.pages)
        return false;
    // Programming can only set bits: 0x0F over 0xF0 leaves 0xFF. A page therefore needs an erase
    // before it can take new content.
    for (int i = 0; i < kPageBytes; ++i)
        flash.bytes[page * kPageBytes + i] = char(flash.bytes.at(page * kPageBytes + i) | data.at(4 + i));
    // Steps on by itself, so consecutive pages need only one address command.
    ++page;
    return true;
}

bool SimMachXO2ConfigPort::readPage(bool ufm)
{
    const Flash& flash = flashAt(ufm);
    if (addressInUfm != ufm || page >= flash.pages)
        return false;
    reply = flash.bytes.mid(page * kPageBytes, kPageBytes);
    // Spoils only the answer, not the flash: a first byte of 0x12 reads as 0xED.
    if (faultHits(SimMachXO2Fault::BadReadback))
        reply[0] = char(~reply.at(0));
    ++page;
    return true;
}
