/*
 * Creates one serial port, opens it and lends it to several packet controllers. Call makeBusPort
 * first: without a port, openBusPort fails with a reason and shareBus has none to hand on.
 */
#include "Linux/workers/SerialBusWorker.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/serial/SerialPacketController.h"
#include "Linux/drivers/serial/SerialPort.h"

#include <QDebug>

SerialBusWorker::SerialBusWorker(qint32 scale, QObject* parent)
    : ThreadedWorker(QStringLiteral("SerialComm"), parent), timeoutScale(qMax(1, scale))
{
}

SerialPort* SerialBusWorker::makeBusPort(const QString& systemPath, qint32 baud)
{
    // Later calls return the first port and ignore their path and baud rate.
    if (bus)
        return bus;
    bus = new SerialPort(this);
    bus->setPortName(RootPath::resolve(systemPath));
    bus->setDataBits(SerialPort::Data8);
    bus->setParity(SerialPort::NoParity);
    bus->setStopBits(SerialPort::OneStop);
    bus->setFlowControl(SerialPort::NoFlowControl);
    bus->setBaudRate(baud);
    return bus;
}

bool SerialBusWorker::openBusPort(QString& reason)
{
    if (bus && bus->open(QIODevice::ReadWrite))
        return true;
    reason = bus ? bus->errorString() : QStringLiteral("no bus port");
    qCritical() << Q_FUNC_INFO << (bus ? bus->portName() : QString()) << "Failed to open serial port" << reason;
    return false;
}

void SerialBusWorker::shareBus(SerialPacketController& client) const
{
    client.setSerialPort(bus);
    // The port stays open between exchanges, since closing it after one client's exchange would
    // cut off the others.
    client.closePortAfterExchange(false);
}
