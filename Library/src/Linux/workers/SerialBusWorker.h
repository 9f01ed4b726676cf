#pragma once

#include "Common/drivers/ThreadedWorker.h"

#include <QString>

class SerialPacketController;
class SerialPort;

// What every program's serial worker does with its board bus: one port,
// made and opened on the worker's thread, that all the boards' clients
// share, each exchange leaving it open for the next, with every time-out
// stretched by one factor on a loaded host. The waits themselves are the
// packet link's (SerialPacketController), which allows a busy host its grace
// (DeviceDeadline). The program's worker keeps its boards, their machines and
// its commands.
class SerialBusWorker : public ThreadedWorker
{
    Q_OBJECT

public:
    // The bus port; null until made.
    SerialPort* busPort() const { return bus; }
    qint32 busTimeoutScale() const { return timeoutScale; }

protected:
    // The scale stretches every exchange's time-out (1: the boards' own).
    SerialBusWorker(qint32 timeoutScale, QObject* parent);

    // The port on the device (a system path, resolved under the path root),
    // 8 data bits, no parity, one stop bit, no flow control; made once.
    SerialPort* makeBusPort(const QString& systemPath, qint32 baud);
    // Opens the bus port read-write; a failure is logged with the port's
    // name and the system's reason, which is returned for the program's
    // own error.
    bool openBusPort(QString& reason);

    // The client exchanges on the bus port and leaves it open; its time-outs
    // take the bus' scale.
    template <typename Client>
    void joinBus(Client& client) const
    {
        shareBus(client);
        client.setTimeoutScale(timeoutScale);
    }
    void shareBus(SerialPacketController& client) const;

private:
    const qint32 timeoutScale;
    SerialPort* bus = nullptr;
};
