/*
 * Feeds a pseudo-terminal with position sentences from a timer. start() opens the terminal and
 * starts the timer; each tick runs report(), which first updates the power state, then builds both
 * sentences from the same time and fix, and lastly moves the time on. The fault can hold back a
 * report, spoil its checksums or leave the position out. sendSentence and sendRaw write to the
 * terminal whatever the power state or fault.
 */
#include "SimNmeaFeeder.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/deviceDrivers/NmeaSentence.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <cmath>

namespace {
// Degrees as ddmm.mmmm (or dddmm.mmmm) and the hemisphere letter.
QByteArray coordinate(double value, int degreeDigits, char positive, char negative)
{
    const double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    double minutes = (magnitude - whole) * 60;
    // Minutes that would print as 60.0000 carry into the next degree: 47.9999999 leaves 59.999994
    // minutes, which rounds to 600000 ten-thousandths and becomes 4800.0000.
    if (std::round(minutes * 10000) >= 600000) {
        whole += 1;
        minutes = 0;
    }
    // Seven characters keep the leading zero of minutes below ten: 47.125 with two degree digits
    // gives 4707.5000. The sign shows only in the letter.
    return QByteArray::number(static_cast<int>(whole)).rightJustified(degreeDigits, '0')
           + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + ',' + (value < 0 ? negative : positive);
}
}

SimNmeaFeeder::SimNmeaFeeder(const QString& device, qint32 enablePin, QObject* parent)
    : QObject(parent),
      deviceName(device),
      timer(this),
      watcher(this),
      time(QDateTime(QDate(2024, 3, 15), QTime(10, 15, 30), Qt::UTC))
{
    // For pin 0 the path stays empty, which enableIsHigh() takes as powered.
    if (enablePin != 0)
        enableValueFile = RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(enablePin));
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &SimNmeaFeeder::report);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &SimNmeaFeeder::checkPower);
}

ErrorCodeString SimNmeaFeeder::start()
{
    // On a repeated start the notifier has to go before the SimPty whose descriptor it watches is
    // replaced.
    delete drain;
    drain = nullptr;
    pty = std::make_unique<SimPty>(deviceName);
    if (!pty->isOpen())
        return ErrorCodeString(ERR_FILE_OPEN, pty->errorString());
    // The receiver's input is not modelled; what the driver writes is dropped.
    drain = new QSocketNotifier(pty->masterFd(), QSocketNotifier::Read, this);
    // Unread input would keep the notifier firing, so it is read even though nobody uses it.
    connect(drain, &QSocketNotifier::activated, this, [this] { pty->read(); });
    if (!enableValueFile.isEmpty())
        watcher.addPath(enableValueFile);
    // Read directly and not through checkPower(), so a line already low at the start is not
    // counted as a power cycle.
    powered = enableIsHigh();
    timer.start();
    return ErrorCodeString();
}

void SimNmeaFeeder::setInterval(int ms)
{
    timer.setInterval(ms);
}

void SimNmeaFeeder::setFix(const QDateTime& utc, double lat, double lon)
{
    time = utc.toUTC();
    latitude = lat;
    longitude = lon;
}

void SimNmeaFeeder::setFault(SimNmeaFault newFault)
{
    fault = newFault;
}

void SimNmeaFeeder::sendSentence(const QByteArray& body)
{
    writeLine(NmeaSentence::build(body));
}

void SimNmeaFeeder::sendRaw(const QByteArray& bytes)
{
    writeLine(bytes);
}

void SimNmeaFeeder::writeLine(const QByteArray& bytes)
{
    // Before start() there is no terminal, and the bytes are dropped.
    if (pty)
        pty->write(bytes.constData(), bytes.size());
}

bool SimNmeaFeeder::enableIsHigh() const
{
    // A value file that is not there (no fake sysfs tree) counts as powered.
    return enableValueFile.isEmpty() || !QFileInfo::exists(enableValueFile)
           || SysfsFile::readNumber(enableValueFile) != 0;
}

void SimNmeaFeeder::checkPower()
{
    // Runs on file changes and on every tick, so a lasting change the watcher does not report is
    // still seen at the next tick.
    const bool nowPowered = enableIsHigh();
    // Only the step from high to low counts; a line that stays low adds nothing to cycles.
    if (powered && !nowPowered) {
        ++cycles;
        // Losing power resets a hung module.
        if (fault == SimNmeaFault::Hang)
            fault = SimNmeaFault::None;
    }
    powered = nowPowered;
}

void SimNmeaFeeder::report()
{
    checkPower();
    if (!powered || fault == SimNmeaFault::Silent || fault == SimNmeaFault::Hang)
        return;
    writeLine(frame(rmcBody()) + frame(ggaBody()));
    // The time moves by the nominal interval, and only after a report: it stands still while the
    // module is unpowered, silent or hung.
    time = time.addMSecs(timer.interval());
}

QByteArray SimNmeaFeeder::frame(const QByteArray& body) const
{
    QByteArray line = NmeaSentence::build(body);
    // XOR with a nonzero value always changes the checksum: 0x50 becomes 0x0A, padded to "0A".
    if (fault == SimNmeaFault::BadChecksum)
        line = '$' + body + '*' + QByteArray::number(NmeaSentence::checksum(body) ^ 0x5A, 16).rightJustified(2, '0').toUpper() + "\r\n";
    return line;
}

QByteArray SimNmeaFeeder::rmcBody() const
{
    const bool fix = fault != SimNmeaFault::NoFix;
    const QByteArray clock = time.toString(QStringLiteral("HHmmss.zzz")).toLatin1();
    const QByteArray date = time.toString(QStringLiteral("ddMMyy")).toLatin1();
    // The three commas keep the four position fields in place but empty, so the fields after them
    // do not shift.
    const QByteArray position = fix ? coordinate(latitude, 2, 'N', 'S') + ',' + coordinate(longitude, 3, 'E', 'W')
                                    : QByteArray(",,,");
    return "GPRMC," + clock + (fix ? ",A," : ",V,") + position + ",0.00,0.00," + date + ",,," + (fix ? "A" : "N");
}

QByteArray SimNmeaFeeder::ggaBody() const
{
    const bool fix = fault != SimNmeaFault::NoFix;
    const QByteArray clock = time.toString(QStringLiteral("HHmmss.zzz")).toLatin1();
    // Four empty position fields put the 0 where a sentence with a fix has its 1.
    if (!fix)
        return "GPGGA," + clock + ",,,,,0,00,99.9,,M,,M,,";
    return "GPGGA," + clock + ',' + coordinate(latitude, 2, 'N', 'S') + ',' + coordinate(longitude, 3, 'E', 'W')
           + ",1,08,0.9,545.4,M,46.9,M,,";
}
