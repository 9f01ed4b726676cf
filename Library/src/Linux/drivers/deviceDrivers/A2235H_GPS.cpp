#include "A2235H_GPS.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/serial/SerialPort.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr int kSilenceMs = 5000;
constexpr int kOffMs = 50;
// Far beyond the 82 characters of a sentence: bytes without a line end
// past this are noise, not worth keeping.
constexpr qint64 kMaxPendingBytes = 1024;
}

A2235H_GPS::A2235H_GPS(const QString& portName, qint32 pin, QObject* parent)
    : QObject(parent),
      serial(new SerialPort(this)),
      timeoutTimer(new QTimer(this)),
      enablePin(pin),
      powerUpTimer(new QTimer(this))
{
    serial->setPortName(RootPath::resolve(portName));
    serial->setBaudRate(4800);
    serial->setDataBits(SerialPort::Data8);
    serial->setParity(SerialPort::NoParity);
    serial->setStopBits(SerialPort::OneStop);
    serial->setFlowControl(SerialPort::NoFlowControl);
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(kSilenceMs);
    powerUpTimer->setSingleShot(true);
    powerUpTimer->setInterval(kOffMs);
    connect(serial, &SerialPort::readyRead, this, &A2235H_GPS::handleReadyRead);
    connect(timeoutTimer, &QTimer::timeout, this, &A2235H_GPS::handleTimeout);
    connect(powerUpTimer, &QTimer::timeout, this, &A2235H_GPS::powerOn);
    enablePin.setDirection(GPIO_OUT);
    enablePin.setValue(GPIO_LOW);
}

A2235H_GPS::~A2235H_GPS()
{
    setEnabled(false);
}

void A2235H_GPS::setEnabled(bool on)
{
    // An explicit choice overrides the power-up still pending from a cycle.
    powerUpTimer->stop();
    if (on)
        powerOn();
    else
        powerOff();
}

void A2235H_GPS::setPowerCycleTimes(int silenceMs, int offMs)
{
    timeoutTimer->setInterval(silenceMs);
    powerUpTimer->setInterval(offMs);
}

void A2235H_GPS::powerOn()
{
    // A port that does not open now gets another chance at the next cycle.
    if (!serial->isOpen() && !serial->open(QIODevice::ReadOnly))
        qWarning() << Q_FUNC_INFO << "Unable to open" << serial->portName() << ":" << serial->errorString();
    timeoutTimer->start();
    enablePin.setValue(GPIO_HIGH);
    enabled = true;
}

void A2235H_GPS::powerOff()
{
    serial->close();
    timeoutTimer->stop();
    enablePin.setValue(GPIO_LOW);
    enabled = false;
}

void A2235H_GPS::handleTimeout()
{
    powerOff();
    powerUpTimer->start();
}

void A2235H_GPS::handleReadyRead()
{
    while (serial->canReadLine()) {
        const QByteArray line = serial->readLine();
        timeoutTimer->start();
        if (fix.take(line))
            emit newGpsData(fix.timeUTC(), fix.latitude(), fix.longitude());
    }
    if (serial->bytesAvailable() > kMaxPendingBytes)
        serial->readAll();
}
