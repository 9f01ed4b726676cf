#pragma once

#include "Sim/SimFaultNarrowing.h"
#include "Sim/SimRecentLog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <memory>
#include <utility>

// What every simulated bus keeps: chip models by address (or chip select),
// the fault switched on for each, and a log of the newest bus traffic (a
// bus polled for weeks keeps the last of it only). Thread-safe;
// the derived bus does its transfers under the same mutex.
template <typename Device, typename Fault, typename Record>
class SimBusModel
{
public:
    void addDevice(quint8 address, std::shared_ptr<Device> device)
    {
        QMutexLocker locker(&mutex);
        devices.insert(address, std::move(device));
    }

    // The chip is gone from the bus.
    void removeDevice(quint8 address)
    {
        QMutexLocker locker(&mutex);
        devices.remove(address);
    }

    // Narrowed, the fault acts only on the transactions the narrowing lets
    // through; the command of a transaction is its first byte written.
    void setFault(quint8 address, Fault fault, const SimFaultNarrowing& when = SimFaultNarrowing())
    {
        QMutexLocker locker(&mutex);
        faults.insert(address, fault);
        if (when.isNarrowed())
            narrowings.insert(address, when);
        else
            narrowings.remove(address);
    }

    QVector<Record> log() const
    {
        QMutexLocker locker(&mutex);
        return records.all();
    }

    void clearLog()
    {
        QMutexLocker locker(&mutex);
        records.clear();
    }

    // How many of the newest records the log keeps at least (SimRecentLog).
    void setLogKept(int count)
    {
        QMutexLocker locker(&mutex);
        records.setKept(count);
    }

protected:
    // The fault acting on one transaction with the chip; its narrowing moves on.
    Fault actingFaultLocked(quint8 address, int command)
    {
        const Fault fault = faults.value(address);
        if (fault == Fault{})
            return fault;
        const auto narrowing = narrowings.find(address);
        if (narrowing == narrowings.end() || narrowing->acts(command))
            return fault;
        return Fault{};
    }

    void clearFaultLocked(quint8 address)
    {
        faults.remove(address);
        narrowings.remove(address);
    }

    mutable QMutex mutex;
    QHash<quint8, std::shared_ptr<Device>> devices;
    QHash<quint8, Fault> faults; // a missing entry reads as Fault{}, no fault
    QHash<quint8, SimFaultNarrowing> narrowings;
    SimRecentLog<Record> records;
};
