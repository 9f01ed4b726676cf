#include "SimMcBus.h"

#include "Linux/drivers/serial/BppFrame.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimPty.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kReadChunk = 4096;
// Bytes reach the far end in slices of about this much line time, as a UART
// hands over its FIFO: the line wakes once a slice, not once a millisecond.
constexpr qint64 kSliceNs = 5000000;
// A far end that took no more bytes is tried again after this long.
constexpr int kRetryMs = 1;

// The part of the bytes the descriptor took; the rest stays for later.
int writeSome(int fd, const char* data, int length)
{
    const ssize_t count = ::write(fd, data, size_t(length));
    if (count < 0)
        return errno == EAGAIN ? 0 : length; // a line that is gone takes everything
    return int(count);
}

// Hands bytes to a far end, behind any it has not taken yet; what it does
// not take now waits in `pending`.
void handOver(int fd, QByteArray& pending, const char* data, int length)
{
    const int taken = pending.isEmpty() ? writeSome(fd, data, length) : 0;
    if (taken < length)
        pending.append(data + taken, length - taken);
}

// What is waiting; `gone` set when the far end has hung up for good.
QByteArray readAll(int fd, bool* gone)
{
    QByteArray all;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count <= 0) {
            *gone = count == 0 || (errno != EAGAIN && errno != EINTR);
            break;
        }
        all.append(chunk, int(count));
        // A short read took all there was.
        if (size_t(count) < sizeof chunk)
            break;
    }
    return all;
}

// The address of bytes that are whole frames all for one board, else -1.
int addressOfFrames(const QByteArray& bytes)
{
    int address = -1;
    for (int at = 0; at < bytes.size();) {
        if (bytes.size() - at < BppFrame::overhead || quint8(bytes.at(at)) != BppFrame::stx)
            return -1;
        const int length = quint8(bytes.at(at + 4)) << 8 | quint8(bytes.at(at + 5));
        const int end = at + BppFrame::overhead + length;
        const int frameAddress = quint8(bytes.at(at + 1));
        if (end > bytes.size() || quint8(bytes.at(end - 1)) != BppFrame::etx
            || (address >= 0 && frameAddress != address))
            return -1;
        address = frameAddress;
        at = end;
    }
    return address;
}
}

SimMcBus::SimMcBus(const QString& deviceName, qint32 baud, QObject* parent)
    : ThreadedWorker(QStringLiteral("SimMcBus %1").arg(QFileInfo(deviceName).fileName()), parent),
      device(deviceName),
      baud(qMax(1, baud)),
      hostPty(new SimPty(deviceName))
{
}

SimMcBus::~SimMcBus()
{
    for (Tap& tap : taps) {
        delete tap.notifier;
        if (tap.fd >= 0 && tap.ownsFd)
            ::close(tap.fd);
        ThreadedWorker::destroyAndWait(tap.board);
    }
}

SimMcBoard* SimMcBus::addBoard(const SimMcBoardState& state)
{
    Tap tap;
    tap.board = new SimMcBoard(state);
    tap.address = state.address();
    taps.append(tap);
    return tap.board;
}

void SimMcBus::addOfferedLine(const QString& deviceName)
{
    offeredLines.push_back(std::make_unique<SimPty>(deviceName));
    const SimPty& pty = *offeredLines.back();
    if (!pty.isOpen()) {
        qWarning() << Q_FUNC_INFO << deviceName << pty.errorString();
        return;
    }
    Tap tap;
    tap.fd = pty.masterFd();
    tap.ownsFd = false;
    taps.append(tap);
}

void SimMcBus::addLineTo(const QString& path)
{
    Tap tap;
    tap.path = path;
    taps.append(tap);
}

SimMcBoard* SimMcBus::board(quint8 address) const
{
    for (const Tap& tap : taps) {
        if (tap.board && tap.board->state().address() == address)
            return tap.board;
    }
    return nullptr;
}

QString SimMcBus::linkPath() const
{
    return hostPty->linkPath();
}

void SimMcBus::_initialize()
{
    if (!hostPty->isOpen()) {
        qWarning() << Q_FUNC_INFO << device << hostPty->errorString();
        return;
    }
    clock = new QTimer(this);
    clock->setTimerType(Qt::PreciseTimer);
    clock->setSingleShot(true);
    connect(clock, &QTimer::timeout, this, &SimMcBus::pump);
    elapsed.start();
    boardAnswer = [this](const QByteArray& bytes, int delayMs) {
        if (delayMs > 0)
            QTimer::singleShot(delayMs, this, [this, bytes] { enqueue(true, bytes); });
        else
            answers += bytes;
    };

    hostNotifier = new QSocketNotifier(hostPty->masterFd(), QSocketNotifier::Read, this);
    connect(hostNotifier, &QSocketNotifier::activated, this, &SimMcBus::readHost);

    for (int index = 0; index < taps.size(); ++index) {
        Tap& tap = taps[index];
        if (tap.board)
            continue;
        if (tap.fd < 0)
            tap.fd = ::open(QFile::encodeName(tap.path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (tap.fd < 0) {
            qWarning() << Q_FUNC_INFO << "Cannot open the line" << tap.path;
            continue;
        }
        tap.notifier = new QSocketNotifier(tap.fd, QSocketNotifier::Read);
        connect(tap.notifier, &QSocketNotifier::activated, this, [this, index] { readLineTo(index); });
    }
    ready = true;
}

void SimMcBus::readHost()
{
    const QByteArray bytes = hostPty->read(kReadChunk);
    if (!bytes.isEmpty())
        enqueue(false, bytes);
}

void SimMcBus::readLineTo(int index)
{
    Tap& tap = taps[index];
    bool gone = false;
    const QByteArray bytes = readAll(tap.fd, &gone);
    if (!bytes.isEmpty())
        enqueue(true, bytes);
    // A process at the far end that has ended would wake the line for ever.
    if (gone)
        tap.notifier->setEnabled(false);
}

void SimMcBus::enqueue(bool toHost, const QByteArray& bytes)
{
    const Chunk chunk{toHost, bytes, !toHost && addressedOnly ? addressOfFrames(bytes) : -1};
    const qint64 now = elapsed.nsecsElapsed();
    if (line.empty() && !toHost) {
        // The host's bytes reach the boards of an idle line at once, and the
        // line stays busy for their time: what answers them starts when
        // they would have ended, as on the wire, and the line wakes once
        // less for each request.
        deliver(chunk, bytes.constData(), bytes.size());
        carried += bytes.size();
        busyUntilNs = qMax(now, busyUntilNs) + qint64(double(bytes.size()) * 10.0 * 1e9 / baud);
        lineUpAnswers(now);
        scheduleNextPump();
        return;
    }
    lineUp(chunk, now);
    pump();
}

void SimMcBus::lineUp(const Chunk& chunk, qint64 now)
{
    if (line.empty()) {
        // An idle line banks no time: the first byte starts now, or once
        // the host's last bytes are through.
        lastNs = now;
        credit = qMin(0.0, double(now - busyUntilNs) * baud / 10.0 / 1e9);
    }
    line.push_back(chunk);
}

void SimMcBus::lineUpAnswers(qint64 now)
{
    if (answers.isEmpty())
        return;
    lineUp(Chunk{true, answers, -1}, now);
    answers.clear();
}

void SimMcBus::pump()
{
    const qint64 now = elapsed.nsecsElapsed();
    credit += double(now - lastNs) * baud / 10.0 / 1e9;
    lastNs = now;
    flushPending();
    while (!line.empty() && credit >= 1.0) {
        Chunk& chunk = line.front();
        const int count = qMin(chunk.bytes.size() - chunk.sent, int(credit));
        deliver(chunk, chunk.bytes.constData() + chunk.sent, count);
        chunk.sent += count;
        credit -= count;
        carried += count;
        if (chunk.sent == chunk.bytes.size())
            line.pop_front();
    }
    if (line.empty())
        credit = 0;
    lineUpAnswers(now);
    scheduleNextPump();
}

void SimMcBus::scheduleNextPump()
{
    bool stuck = !hostPending.isEmpty();
    for (const Tap& tap : taps)
        stuck = stuck || !tap.pending.isEmpty();
    if (line.empty() && !stuck) {
        clock->stop();
        return;
    }
    int waitMs = stuck ? kRetryMs : INT_MAX;
    if (!line.empty()) {
        // Wakes when the last byte of the next slice is due; a late wake
        // finds the credit of the time it missed and carries that much more.
        // A rest shorter than half a slice goes with the slice before it:
        // one wake less on either side of the line for the end of a reply.
        const qint64 bytesPerSlice = qMax<qint64>(1, kSliceNs * baud / 10 / 1000000000);
        const Chunk& next = line.front();
        const qint64 left = next.bytes.size() - next.sent;
        const qint64 slice = left < bytesPerSlice * 3 / 2 ? left : bytesPerSlice;
        const double missing = double(slice) - credit;
        const double dueNs = qMax(0.0, missing) * 10.0 * 1e9 / baud;
        waitMs = qMin(waitMs, int(std::ceil(dueNs / 1e6)));
    }
    clock->start(waitMs);
}

void SimMcBus::deliver(const Chunk& chunk, const char* data, int length)
{
    if (chunk.toHost) {
        handOver(hostPty->masterFd(), hostPending, data, length);
        return;
    }
    for (Tap& tap : taps) {
        if (tap.board && chunk.address >= 0 && tap.address != chunk.address)
            continue;
        if (tap.board)
            tap.board->hear(data, length, boardAnswer);
        else if (tap.fd >= 0)
            handOver(tap.fd, tap.pending, data, length);
    }
}

void SimMcBus::flushPending()
{
    if (!hostPending.isEmpty())
        hostPending.remove(0, writeSome(hostPty->masterFd(), hostPending.constData(), hostPending.size()));
    for (Tap& tap : taps) {
        if (!tap.pending.isEmpty())
            tap.pending.remove(0, writeSome(tap.fd, tap.pending.constData(), tap.pending.size()));
    }
}
