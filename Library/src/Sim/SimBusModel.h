#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <memory>
#include <utility>

// What every simulated bus keeps: chip models by address (or chip select),
// the fault switched on for each, and a log of the bus traffic. Thread-safe;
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

    void setFault(quint8 address, Fault fault)
    {
        QMutexLocker locker(&mutex);
        faults.insert(address, fault);
    }

    QVector<Record> log() const
    {
        QMutexLocker locker(&mutex);
        return records;
    }

    void clearLog()
    {
        QMutexLocker locker(&mutex);
        records.clear();
    }

protected:
    mutable QMutex mutex;
    QHash<quint8, std::shared_ptr<Device>> devices;
    QHash<quint8, Fault> faults; // a missing entry reads as Fault{}, no fault
    QVector<Record> records;
};
