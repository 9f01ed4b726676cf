#pragma once

#include "Linux/drivers/deviceDrivers/NmeaFix.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"

#include <QDateTime>
#include <QObject>

class SerialPort;
class QTimer;

// A2235-H GPS receiver module on a serial port, powered through an enable
// line. Takes the position from GGA sentences and the UTC date and time from
// RMC sentences, signals every such sentence, and power-cycles the receiver
// when it falls silent. Lives on its owner's thread.
class A2235H_GPS : public QObject
{
    Q_OBJECT

public:
    // portName as the system names it ("/dev/ttymxc3"); enablePin a Linux
    // GPIO number. The receiver stays off until setEnabled(true).
    A2235H_GPS(const QString& portName, qint32 enablePin, QObject* parent = nullptr);
    ~A2235H_GPS() override;

    void setEnabled(bool on);
    // Silence that power-cycles the receiver (5000 ms) and how long it stays
    // off then (50 ms); given shorter in tests.
    void setPowerCycleTimes(int silenceMs, int offMs);

    bool isEnabled() const { return enabled; }
    QDateTime getTimeUTC() const { return fix.timeUTC(); }
    double getLatitude() const { return fix.latitude(); }
    double getLongitude() const { return fix.longitude(); }

signals:
    void newGpsData(QDateTime timeUTC, double latitude, double longitude);

public slots:
    void handleReadyRead();
    void handleTimeout();

private:
    void powerOn();
    void powerOff();

    SerialPort* serial = nullptr;
    QTimer* timeoutTimer = nullptr;
    GPIO enablePin;
    NmeaFix fix;
    QTimer* powerUpTimer = nullptr;
    bool enabled = false;
};
