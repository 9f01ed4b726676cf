#include "A2235H_GPS.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/deviceDrivers/NmeaSentence.h"

#include <QDebug>
#include <QSerialPort>
#include <QTimer>

#include <cmath>

namespace {
constexpr int kSilenceMs = 5000;
constexpr int kOffMs = 50;
// Far beyond the 82 characters of a sentence: bytes without a line end
// past this are noise, not worth keeping.
constexpr qint64 kMaxPendingBytes = 1024;

// ddmm.mmmm (or dddmm.mmmm) to degrees.
double degrees(double value)
{
    return std::floor(value / 100) + std::fmod(value, 100) / 60;
}
}

A2235H_GPS::A2235H_GPS(const QString& portName, qint32 pin, QObject* parent)
    : QObject(parent),
      serial(new QSerialPort(this)),
      timeoutTimer(new QTimer(this)),
      enablePin(pin),
      powerUpTimer(new QTimer(this))
{
    serial->setPortName(RootPath::resolve(portName));
    serial->setBaudRate(QSerialPort::Baud4800);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    serial->setFlowControl(QSerialPort::NoFlowControl);
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(kSilenceMs);
    powerUpTimer->setSingleShot(true);
    powerUpTimer->setInterval(kOffMs);
    connect(serial, &QSerialPort::readyRead, this, &A2235H_GPS::handleReadyRead);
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
        const QList<QByteArray> fields = NmeaSentence::fields(line);
        if (fields.isEmpty())
            continue;
        if (fields.first() == "$GPGGA")
            parseGga(fields);
        else if (fields.first() == "$GPRMC")
            parseRmc(fields);
        else
            continue;
        emit newGpsData(timeUTC, latitude, longitude);
    }
    if (serial->bytesAvailable() > kMaxPendingBytes)
        serial->readAll();
}

void A2235H_GPS::parseGga(const QList<QByteArray>& fields)
{
    if (fields.size() != 15)
        return;
    bool fixOk = false;
    const int fixQuality = fields[6].toInt(&fixOk);
    bool latOk = false;
    bool lonOk = false;
    const double lat = fields[2].toDouble(&latOk);
    const double lon = fields[4].toDouble(&lonOk);
    if (!fixOk || fixQuality < 1 || !latOk || !lonOk)
        return;
    latitude = fields[3] == "S" ? -degrees(lat) : degrees(lat);
    longitude = fields[5] == "W" ? -degrees(lon) : degrees(lon);
}

void A2235H_GPS::parseRmc(const QList<QByteArray>& fields)
{
    if (fields.size() != 13)
        return;
    const QByteArray& time = fields[1];
    const QByteArray& date = fields[9];
    // A void report ('V') carries the module's own clock, which may be
    // anything until it has a fix: the time is unknown.
    const bool valid = fields[2] == "A" && !time.isEmpty() && time != "0" && !date.isEmpty() && date != "0";
    if (!valid) {
        timeUTC = QDateTime();
        return;
    }
    // Date and time apart: read together as local time, a time inside a
    // daylight-saving gap would come out shifted.
    const QDate day = QDate::fromString(QString::fromLatin1(date), QStringLiteral("ddMMyy")).addYears(100);
    const QTime clock = QTime::fromString(QString::fromLatin1(time), QStringLiteral("HHmmss.zzz"));
    timeUTC = day.isValid() && clock.isValid() ? QDateTime(day, clock, Qt::UTC) : QDateTime();
}
