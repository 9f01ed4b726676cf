/*
 * Drives a tty through termios and non-blocking calls and presents it as a QIODevice. Settings
 * gather in one Line value, which is only stored while the port is closed and applied at once
 * while it is open. Arriving bytes pass through received to the caller; outgoing bytes go straight
 * to the line, and the part it does not take stays in pendingWrite. Socket notifiers and blocking
 * waits share the same read and write helpers, so both ways emit the same signals. Opening takes
 * the lock file before the device, and closing releases it after the device.
 */
#include "SerialPort.h"

#include "Common/drivers/RootPath.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
struct BaudSpeed
{
    qint32 baud;
    speed_t speed;
};

// The rates termios names; the boards, the printer and the GPS use a few of them.
constexpr BaudSpeed baudSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Gives null for a rate outside the table. setBaudRate relies on that to refuse a rate before it
// can reach describeLine, which uses the result unchecked.
const BaudSpeed* speedOf(qint32 baud)
{
    for (const BaudSpeed& entry : baudSpeeds) {
        if (entry.baud == baud)
            return &entry;
    }
    return nullptr;
}

tcflag_t sizeFlag(SerialPort::DataBits bits)
{
    switch (bits) {
    case SerialPort::Data5: return CS5;
    case SerialPort::Data6: return CS6;
    case SerialPort::Data7: return CS7;
    default: return CS8;
    }
}

// Reads errno, so it must run before any other call that could change it. The failure paths in
// open build the text as an argument, ahead of the ::close inside failOpen.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Turns what is left of a deadline into a poll timeout: -1 waits without limit, and an expired
// deadline gives 0, so poll still looks once and returns.
int waitMs(const QDeadlineTimer& deadline)
{
    return deadline.isForever() ? -1 : int(deadline.remainingTime());
}
}

SerialPort::SerialPort(QObject* parent) : QIODevice(parent) {}

SerialPort::SerialPort(const QString& name, QObject* parent) : QIODevice(parent), device(name) {}

SerialPort::~SerialPort()
{
    close();
}

// Only the last part of the device path counts: a device ending in /dev/ttyS1 gives LCK..ttyS1,
// whatever root stands before it.
QString SerialPort::lockFilePath() const
{
    return RootPath::resolve(QString::fromLatin1(lockFolder) + QStringLiteral("/LCK..")
                             + QFileInfo(device).fileName());
}

// Works on a copy of the whole line setting, so a change the tty refuses leaves line, and with it
// the getters, at the old value.
template <typename Value>
bool SerialPort::changeSetting(Value Line::*setting, Value value)
{
    Line wanted = line;
    wanted.*setting = value;
    return changeLine(wanted);
}

bool SerialPort::setBaudRate(qint32 baud)
{
    if (!speedOf(baud)) {
        setErrorString(QStringLiteral("Unsupported baud rate %1").arg(baud));
        return false;
    }
    return changeSetting(&Line::baud, baud);
}

bool SerialPort::setDataBits(DataBits bits)
{
    return changeSetting(&Line::dataBits, bits);
}

bool SerialPort::setParity(Parity parity)
{
    return changeSetting(&Line::parity, parity);
}

bool SerialPort::setStopBits(StopBits bits)
{
    return changeSetting(&Line::stopBits, bits);
}

bool SerialPort::setFlowControl(FlowControl flow)
{
    return changeSetting(&Line::flow, flow);
}

bool SerialPort::changeLine(const Line& wanted)
{
    // With no descriptor there is nothing to apply yet; open passes the stored line to applyLine.
    if (fd < 0) {
        line = wanted;
        return true;
    }
    return applyLine(wanted);
}

void SerialPort::describeLine(termios& tio, const Line& wanted)
{
    // Raw: every byte as it is, and a read returns whatever has arrived.
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;

    // Needs a rate from the table. setBaudRate lets no other into line, and the default of 9600 is
    // listed.
    const speed_t speed = speedOf(wanted.baud)->speed;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);

    // tio starts from the tty's present settings, so old choices are cleared before new ones are
    // set. Without this, going from two stop bits to one would leave CSTOPB on, and the size bits
    // of two settings would mix.
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_iflag &= ~tcflag_t(INPCK | IGNPAR | PARMRK | IXON | IXOFF | IXANY);
    tio.c_cflag |= sizeFlag(wanted.dataBits);
    if (wanted.parity == NoParity) {
        tio.c_iflag |= IGNPAR;
    } else {
        // With INPCK set and both IGNPAR and PARMRK clear, a byte that fails its parity check is
        // read as a zero byte instead of being dropped. Even parity is PARENB alone; odd adds
        // PARODD.
        tio.c_iflag |= INPCK;
        tio.c_cflag |= wanted.parity == OddParity ? PARENB | PARODD : PARENB;
    }
    if (wanted.stopBits == TwoStop)
        tio.c_cflag |= CSTOPB;
    if (wanted.flow == HardwareControl)
        tio.c_cflag |= CRTSCTS;
    else if (wanted.flow == SoftwareControl)
        tio.c_iflag |= IXON | IXOFF;
}

bool SerialPort::applyLine(const Line& wanted)
{
    // Reads the current settings first, so fields that describeLine does not touch keep their
    // values. line is updated only after the tty has accepted the change.
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        setErrorString(systemError());
        return false;
    }
    describeLine(tio, wanted);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        setErrorString(systemError());
        return false;
    }
    line = wanted;
    return true;
}

bool SerialPort::takeLock()
{
    const QString path = lockFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto file = std::make_unique<QLockFile>(path);
    // Only a lock whose program has ended is stale, however old it is.
    file->setStaleLockTime(0);
    if (!file->tryLock(0)) {
        setErrorString(QStringLiteral("%1 is in use (lock file %2)").arg(device, path));
        return false;
    }
    // The member is set only once the lock is held; on the failure path above, the local object is
    // simply destroyed.
    lock = std::move(file);
    return true;
}

// Undoes a partly done open, from whatever step it reached, so that a later open starts clean. The
// lock goes after the descriptor, so another program cannot get the lock while this one still
// holds the device.
void SerialPort::failOpen(const QString& why)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    savedTermios.reset();
    lock.reset();
    setErrorString(why);
}

bool SerialPort::open(OpenMode mode)
{
    if (isOpen()) {
        setErrorString(QStringLiteral("%1 is already open").arg(device));
        return false;
    }
    const bool readable = mode & ReadOnly;
    const bool writable = mode & WriteOnly;
    if (device.isEmpty() || (!readable && !writable)) {
        setErrorString(QStringLiteral("No serial port to open"));
        return false;
    }
    if (!takeLock())
        return false;

    const int access = readable && writable ? O_RDWR : readable ? O_RDONLY : O_WRONLY;
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads and writes return
    // at once. O_NOCTTY stops the line from becoming the controlling terminal, and O_CLOEXEC keeps
    // the descriptor out of programs started later.
    fd = ::open(device.toLocal8Bit().constData(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failOpen(systemError());
        return false;
    }
    // Keeps other programs off the line; root may still open it.
    ::ioctl(fd, TIOCEXCL);
    // Saved before applyLine changes anything, since close puts these settings back.
    savedTermios = std::make_unique<termios>();
    if (::tcgetattr(fd, savedTermios.get()) != 0) {
        failOpen(systemError());
        return false;
    }
    if (!applyLine(line)) {
        failOpen(errorString());
        return false;
    }

    // Comes after every step that can fail, so isOpen is true only for a configured line.
    // Unbuffered keeps QIODevice from adding a read buffer of its own on top of received.
    QIODevice::open(mode | Unbuffered);
    if (readable) {
        readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(readNotifier, &QSocketNotifier::activated, this, &SerialPort::onReadable);
    }
    if (writable) {
        writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        // An idle line is nearly always writable, so this notifier would fire without pause. It is
        // switched on only while pendingWrite holds bytes.
        writeNotifier->setEnabled(false);
        connect(writeNotifier, &QSocketNotifier::activated, this, &SerialPort::onWritable);
    }
    return true;
}

// Can be called again without effect. Bytes still in pendingWrite are dropped, not sent, so a
// caller that needs them out waits for them first.
void SerialPort::close()
{
    if (!isOpen() && fd < 0)
        return;
    if (isOpen())
        QIODevice::close();
    // A close may come from a slot of the read notifier's own signal.
    for (QSocketNotifier* notifier : {readNotifier, writeNotifier}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    readNotifier = nullptr;
    writeNotifier = nullptr;
    // The old settings and the exclusive mode are undone through the descriptor, so both must come
    // before ::close.
    if (fd >= 0) {
        if (savedTermios)
            ::tcsetattr(fd, TCSANOW, savedTermios.get());
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        fd = -1;
    }
    savedTermios.reset();
    lock.reset();
    received.clear();
    pendingWrite.clear();
}

qint64 SerialPort::bytesAvailable() const
{
    return received.size() + QIODevice::bytesAvailable();
}

bool SerialPort::canReadLine() const
{
    return received.contains('\n') || QIODevice::canReadLine();
}

// Appends to received until the line has no more. If one read fills the chunk with 4096 bytes and
// the next gives 904, the result is 5000. A failure after some bytes have arrived still returns
// their count, so they are not lost to the caller.
qint64 SerialPort::readFromLine()
{
    char chunk[4096];
    qint64 total = 0;
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count > 0) {
            received.append(chunk, int(count));
            total += count;
            // A short read took all there was: asking again only finds it empty.
            if (size_t(count) < sizeof chunk)
                return total;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return total;
        // End of file on a tty: the line hung up.
        if (total == 0)
            setErrorString(count == 0 ? QStringLiteral("The line hung up") : systemError());
        return total > 0 ? total : -1;
    }
}

// Sends from the front of pendingWrite. The sent bytes are removed and the notifier is set before
// bytesWritten is emitted, so a slot sees the correct bytesToWrite.
qint64 SerialPort::writeToLine()
{
    const qint64 total = writeDirect(pendingWrite.constData(), pendingWrite.size());
    if (total < 0)
        return -1;
    pendingWrite.remove(0, int(total));
    if (writeNotifier)
        writeNotifier->setEnabled(!pendingWrite.isEmpty());
    if (total > 0)
        emit bytesWritten(total);
    return total;
}

bool SerialPort::waitForLine(bool forRead, int msecs)
{
    // One deadline covers the whole call: interrupted polls and traffic in the other direction do
    // not restart it.
    const QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs));
    const bool readable = openMode() & ReadOnly;
    for (;;) {
        // Both directions are served whichever one is awaited. A request still pending goes out
        // while its reply is awaited, and bytes that arrive during a write wait are collected and
        // announced.
        pollfd entry{fd, short((readable ? POLLIN : 0) | (pendingWrite.isEmpty() ? 0 : POLLOUT)), 0};
        const int ready = ::poll(&entry, 1, waitMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            setErrorString(systemError());
            return false;
        }
        if (ready == 0) {
            setErrorString(QStringLiteral("Operation timed out"));
            return false;
        }
        if (entry.revents & POLLNVAL)
            return false;
        const bool lineFailed = entry.revents & (POLLHUP | POLLERR);
        if (readable && entry.revents & (POLLIN | POLLHUP | POLLERR)) {
            const qint64 count = readFromLine();
            if (count > 0)
                emit readyRead();
            if (count < 0)
                return false;
            if (count > 0 && forRead)
                return true;
            if (fd < 0) // closed by a reader of the signal
                return false;
        }
        if (!pendingWrite.isEmpty() && entry.revents & (POLLOUT | POLLHUP | POLLERR)) {
            const qint64 count = writeToLine();
            if (count < 0)
                return false;
            if (count > 0 && !forRead)
                return true;
        }
        // Checked after the transfers above, so bytes that arrived before a hang-up are still
        // delivered, and a read wait that got some has already returned true.
        if (lineFailed) {
            setErrorString(QStringLiteral("The line hung up"));
            return false;
        }
    }
}

bool SerialPort::waitForReadyRead(int msecs)
{
    if (fd < 0 || !(openMode() & ReadOnly))
        return false;
    return waitForLine(true, msecs);
}

bool SerialPort::waitForBytesWritten(int msecs)
{
    if (fd < 0 || !(openMode() & WriteOnly))
        return false;
    // A write the line took whole is already written.
    if (pendingWrite.isEmpty())
        return true;
    return waitForLine(false, msecs);
}

bool SerialPort::flush()
{
    // False also when nothing was pending or the line took nothing, so false alone does not mean a
    // failure.
    return fd >= 0 && writeToLine() > 0;
}

bool SerialPort::clear(Direction directions)
{
    if (fd < 0) {
        setErrorString(QStringLiteral("The port is not open"));
        return false;
    }
    if (directions & Input)
        received.clear();
    if (directions & Output) {
        pendingWrite.clear();
        if (writeNotifier)
            writeNotifier->setEnabled(false);
    }
    // The buffers above belong to this object; the kernel keeps its own queues, which tcflush
    // empties for the same directions.
    const int queue = directions == AllDirections ? TCIOFLUSH : directions & Input ? TCIFLUSH : TCOFLUSH;
    return ::tcflush(fd, queue) == 0;
}

qint64 SerialPort::readData(char* data, qint64 maxSize)
{
    if (fd < 0)
        return -1;
    // The line is read only when received is empty. With 10 bytes held and 64 asked for, this call
    // returns 10, even if more wait on the line.
    if (received.isEmpty() && readFromLine() < 0)
        return -1;
    const qint64 count = qMin(maxSize, qint64(received.size()));
    std::memcpy(data, received.constData(), size_t(count));
    received.remove(0, int(count));
    return count;
}

qint64 SerialPort::writeData(const char* data, qint64 maxSize)
{
    if (fd < 0)
        return -1;
    qint64 taken = 0;
    // New bytes may pass straight to the line only when none are pending; otherwise they would
    // overtake the older ones.
    if (pendingWrite.isEmpty()) {
        // Straight to the line: a request that fits its buffer costs no
        // notifier switched on and off, nor a wait for the line to take it.
        // A line that failed keeps the bytes, and the wait for them says so.
        taken = qMax<qint64>(0, writeDirect(data, maxSize));
        if (taken > 0)
            emit bytesWritten(taken);
    }
    // If the line takes 60 of 100 bytes, 40 are queued and the result is still 100: accepted, not
    // necessarily sent. bytesToWrite tells the difference.
    if (taken < maxSize) {
        pendingWrite.append(data + taken, int(maxSize - taken));
        if (writeNotifier)
            writeNotifier->setEnabled(true);
    }
    return maxSize;
}

// Stops at a full line and returns the count so far. It leaves pendingWrite and the signals to its
// callers, because writeData passes bytes that were never queued.
qint64 SerialPort::writeDirect(const char* data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t count = ::write(fd, data + total, size_t(size - total));
        if (count > 0) {
            total += count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        setErrorString(systemError());
        return -1;
    }
    return total;
}

// The event loop's counterpart of the read half of waitForLine. Nothing is touched after
// readyRead, so a slot may close the port.
void SerialPort::onReadable()
{
    const qint64 count = readFromLine();
    if (count > 0)
        emit readyRead();
    else if (count < 0 && readNotifier)
        readNotifier->setEnabled(false); // a hung-up line would wake it without end
}

void SerialPort::onWritable()
{
    writeToLine();
}
