#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for a serial device: the device name
// under the path root ("<root>/dev/ttymxc3") becomes a link to the slave,
// which the driver opens as it would the real port; the simulator talks on
// the master. The slave is held open too, so the line never hangs up while
// the driver has the port closed.
class SimPty
{
public:
    SimPty() = default;
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    // deviceName as the system names it ("/dev/ttymxc3").
    ErrorCodeString open(const QString& deviceName);
    void close();

    bool isOpen() const { return master >= 0; }
    // The master side, non-blocking: readable when the driver wrote.
    int descriptor() const { return master; }
    // False when not everything could be queued (driver not reading).
    bool write(const QByteArray& bytes);
    // What the driver wrote since the last call.
    QByteArray readAll();

private:
    int master = -1;
    int slave = -1;
    QString linkPath;
};
