#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimPty.h"

#include <memory>

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

// Named failures of the simulated GPS receiver.
enum class SimNmeaFault {
    None,
    Silent,      // powered but sends nothing
    Hang,        // sends nothing until its power is cut, then recovers
    BadChecksum, // every sentence arrives with a wrong checksum
    NoFix,       // RMC status 'V' with the module's own clock, GGA without fix
};

// A GPS receiver module on a pseudo-terminal: once per interval, while its
// enable line is high, an RMC and a GGA sentence of the current fix, the time
// moving on by the interval. Watches the enable line's sysfs value file under
// the path root to know when it is powered. Lives on its owner's thread.
class SimNmeaFeeder : public QObject
{
    Q_OBJECT

public:
    // deviceName: the port as the system names it ("/dev/ttymxc3");
    // enablePin: the Linux GPIO number of the enable line, 0 for always on.
    SimNmeaFeeder(const QString& deviceName, qint32 enablePin, QObject* parent = nullptr);

    // Opens the pty, links the device name to it and starts reporting.
    ErrorCodeString start();
    void setInterval(int ms);
    void setFix(const QDateTime& utc, double latitude, double longitude);
    void setFault(SimNmeaFault fault);

    // One sentence now ("GPGSV,..."), its checksum added; or bytes as they are.
    void sendSentence(const QByteArray& body);
    void sendRaw(const QByteArray& bytes);

    bool isPowered() const { return powered; }
    // Times the enable line was seen going low.
    int powerCycles() const { return cycles; }

private:
    bool enableIsHigh() const;
    void checkPower();
    void report();
    QByteArray rmcBody() const;
    QByteArray ggaBody() const;
    QByteArray frame(const QByteArray& body) const;
    void writeLine(const QByteArray& bytes);

    QString deviceName;
    QString enableValueFile; // empty: always powered
    std::unique_ptr<SimPty> pty;
    QSocketNotifier* drain = nullptr;
    QTimer timer;
    QFileSystemWatcher watcher;
    QDateTime time;
    double latitude = 0;
    double longitude = 0;
    SimNmeaFault fault = SimNmeaFault::None;
    bool powered = true;
    int cycles = 0;
};
