#pragma once

#include "Common/drivers/I_Clock.h"
#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QMutex>

#include <functional>
#include <memory>

// Named failures of the simulated configuration port.
enum class SimMachXO2Fault {
    None,
    EraseIgnored, // an erase is acknowledged but neither erases nor sets the busy flag
    StuckBusy,    // the busy flag reads set
    BadReadback,  // a page reads back with its first byte inverted
};

// The I2C configuration port (sysCONFIG) of a MachXO2: busy flag, offline
// configuration mode, erase that keeps the device busy for its erase time,
// page address, page programming (which, as in flash, only sets bits of an
// erased page) and read-back of the configuration flash and the user flash
// (UFM), the DONE bit and the refresh that reloads the FPGA. Commands other
// than the busy check and the no-operation are not acknowledged while the
// device is busy, nor flash commands outside offline mode. Busy times run on
// the clock given, normally the programmer's. Thread-safe.
class SimMachXO2ConfigPort : public I_SimI2cDevice
{
public:
    SimMachXO2ConfigPort(std::shared_ptr<I_Clock> clock, int cfgPages, int ufmPages);

    bool write(const QByteArray& data) override;
    QByteArray read(int length) override;
    void stop() override;

    // For `times` occurrences (an erase, a busy read, a page read), then the
    // fault clears itself; -1 keeps it.
    void setFault(SimMachXO2Fault fault, int times = -1);
    void setEraseTimes(qint64 cfgMs, qint64 ufmMs);
    // Called when a refresh loads a design whose DONE bit is programmed, as
    // the FPGA starts the new design (a simulated register file changes its
    // identity here). Runs under the bus's lock: it must not use the bus,
    // but may read this port's flash.
    void setRefreshHandler(std::function<void()> handler);

    QByteArray cfgFlash() const;
    QByteArray ufmFlash() const;
    bool isDone() const;
    bool isOffline() const;
    int refreshCount() const;

private:
    struct Flash
    {
        QByteArray bytes;
        int pages = 0;
    };

    bool isBusyLocked() const;
    bool faultHits(SimMachXO2Fault which);
    bool command(const QByteArray& data);
    bool erase(quint8 sectors);
    bool setAddress(const QByteArray& data);
    bool program(bool ufm, const QByteArray& data);
    bool readPage(bool ufm);
    Flash& flashAt(bool ufm) { return ufm ? ufmFlash_ : cfgFlash_; }

    mutable QMutex mutex;
    std::shared_ptr<I_Clock> clock;
    Flash cfgFlash_;
    Flash ufmFlash_;
    qint64 cfgEraseMs = 1500;
    qint64 ufmEraseMs = 500;
    qint64 busyUntil = 0;
    bool offline = false;
    bool done = false;
    bool addressInUfm = false;
    int page = 0;
    int refreshes = 0;
    QByteArray reply;
    SimMachXO2Fault fault = SimMachXO2Fault::None;
    int faultTimes = 0;
    std::function<void()> refreshHandler;
};
