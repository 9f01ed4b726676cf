/*
 * Turns the bytes heard on a line into request frames and answers each one with an ACK and, where
 * the command has one, a reply. Bytes come from the pty through readLine() or straight from a bus
 * through hear(), and both meet in handle(), which applies the faults and runs the command sets.
 * The answer leaves through the callback passed along with the bytes, so handle() need not know
 * which line it serves. The mutex covers state, faults and logs, while the frame reader and the
 * output buffer rely on being used from one thread.
 */
#include "SimMcBoard.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/serial/BppAck.h"
#include "Linux/drivers/serial/BppCodeNumbering.h"
#include "Sim/SimMcCommonCommands.h"
#include "Sim/SimPty.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTimer>

namespace {
// Bytes a disturbed line adds ahead of a frame; none of them is an STX.
const QByteArray kNoise = QByteArray::fromHex("ff00553faa03");

// An answer repeats the command bytes of its request. To spoil it, the byte ahead of the closing
// ETX is XORed with a non-zero value, which changes it whatever it was, while the frame keeps its
// length and its end.
QByteArray frameOf(const BppFrame& request, const QByteArray& body, bool corruptCrc, quint8 address)
{
    QByteArray frame = BppFrame::encode(address, request.cmd0, request.cmd1, body);
    if (corruptCrc)
        frame[frame.size() - 2] = char(frame[frame.size() - 2] ^ 0x5A);
    return frame;
}

// What the faults acting on one request make of it.
struct Misbehaviour
{
    bool gone = false;
    bool lost = false;
    // Points into the list passed to misbehaviourOf(), so that list must live as long as this is
    // used.
    const SimMcFault* refusal = nullptr;
    bool corruptAck = false;
    bool corruptReply = false;
    bool dropReply = false;
    bool noise = false;
    bool wrongAddress = false;
    int delayMs = 0;
};

// Faults acting together add up. Of several delays the longest counts, so 100 and 300 ms give 300,
// and of several refusals the last one in the list counts.
Misbehaviour misbehaviourOf(const QVector<SimMcFault>& acting)
{
    Misbehaviour result;
    for (const SimMcFault& fault : acting) {
        switch (fault.kind) {
        case SimMcFault::Vanished: result.gone = true; break;
        case SimMcFault::NoAck: result.lost = true; break;
        case SimMcFault::Nak:
        case SimMcFault::RetryCode: result.refusal = &fault; break;
        case SimMcFault::WrongCrc: result.corruptAck = true; break;
        case SimMcFault::WrongReplyCrc: result.corruptReply = true; break;
        case SimMcFault::SlowReply: result.delayMs = qMax(result.delayMs, fault.delayMs); break;
        case SimMcFault::NoReply: result.dropReply = true; break;
        case SimMcFault::LineNoise: result.noise = true; break;
        case SimMcFault::WrongAddress: result.wrongAddress = true; break;
        }
    }
    return result;
}
}

SimMcBoard::SimMcBoard(const QString& deviceName, const SimMcBoardState& initial, QObject* parent)
    : ThreadedWorker(QStringLiteral("SimMcBoard %1").arg(initial.address()), parent),
      device(deviceName),
      pty(new SimPty(deviceName)),
      boardState(initial)
{
    commandSets.push_back(std::make_unique<SimMcCommonCommands>());
}

SimMcBoard::SimMcBoard(const SimMcBoardState& initial, QObject* parent)
    : ThreadedWorker(QStringLiteral("SimMcBoard %1").arg(initial.address()), parent), boardState(initial)
{
    commandSets.push_back(std::make_unique<SimMcCommonCommands>());
}

SimMcBoard::~SimMcBoard() = default;

// The set added last is asked first, because execute() stops at the first one that handles the
// command.
void SimMcBoard::addCommandSet(std::unique_ptr<I_SimMcCommandSet> commands)
{
    QMutexLocker locker(&mutex);
    // Program sets go first so that they can also replace a common command.
    commandSets.insert(commandSets.begin(), std::move(commands));
}

bool SimMcBoard::isReady() const
{
    QMutexLocker locker(&mutex);
    return !pty || (pty->isOpen() && pty->isLinked());
}

QString SimMcBoard::linkPath() const
{
    return pty ? pty->linkPath() : QString();
}

void SimMcBoard::_initialize()
{
    if (!pty)
        return;
    if (!pty->isOpen()) {
        qWarning() << Q_FUNC_INFO << device << pty->errorString();
        return;
    }
    readNotifier = new QSocketNotifier(pty->masterFd(), QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &SimMcBoard::readLine);
    writeNotifier = new QSocketNotifier(pty->masterFd(), QSocketNotifier::Write, this);
    // A line with room is writable nearly all the time and would wake the thread without end, so
    // writeOutput() enables this only while bytes are left over.
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &SimMcBoard::writeOutput);
}

void SimMcBoard::setFault(const SimMcFault& fault)
{
    QMutexLocker locker(&mutex);
    // With nothing to wait for, the board goes at once, even if no request ever comes. With a skip
    // count or a command filter the fault waits in the plan until handle() takes it.
    if (fault.kind == SimMcFault::Vanished && fault.skip == 0 && fault.onlyCommand < 0) {
        vanish();
        return;
    }
    faults.add(fault);
}

void SimMcBoard::clearFaults()
{
    QMutexLocker locker(&mutex);
    faults.clear();
    if (vanished && pty)
        pty->restoreLink();
    vanished = false;
}

SimMcBoardState SimMcBoard::state() const
{
    QMutexLocker locker(&mutex);
    return boardState;
}

void SimMcBoard::setState(const SimMcBoardState& state)
{
    QMutexLocker locker(&mutex);
    boardState = state;
}

QByteArray SimMcBoard::received() const
{
    QMutexLocker locker(&mutex);
    return traffic;
}

QVector<BppFrame> SimMcBoard::requests() const
{
    QMutexLocker locker(&mutex);
    return frames.all();
}

void SimMcBoard::clearTraffic()
{
    QMutexLocker locker(&mutex);
    traffic.clear();
    frames.clear();
}

// Callers hold the mutex already. It is not recursive, so locking here would deadlock.
void SimMcBoard::vanish()
{
    vanished = true;
    if (pty)
        pty->removeLink();
}

void SimMcBoard::readLine()
{
    constexpr int chunkSize = 4096;
    const Answer toLine = [this](const QByteArray& bytes, int delayMs) { queueOutput(bytes, delayMs); };
    // Stops at a short read, which took all there was.
    for (QByteArray chunk = pty->read(chunkSize); !chunk.isEmpty();
         chunk = chunk.size() < chunkSize ? QByteArray() : pty->read(chunkSize))
        hear(chunk.constData(), chunk.size(), toLine);
}

// The lock is confined to the log because handle() takes the same mutex itself. The reader keeps a
// partial frame between calls, so a request may arrive in pieces, and one chunk may hold several
// requests.
void SimMcBoard::hear(const char* data, int length, const Answer& send)
{
    {
        QMutexLocker locker(&mutex);
        // The log may grow to 16384 bytes; the append that passes this cuts it back to the newest
        // 8192.
        traffic.append(data, length);
        // Dropped in halves, so that a byte costs no move of the rest.
        if (traffic.size() > 2 * keptBytes)
            traffic.remove(0, traffic.size() - keptBytes);
    }
    for (int at = 0; at < length;) {
        at += reader.push(data + at, length - at);
        if (reader.stage() == BppFrameReader::Complete)
            handle(reader.frame(), send);
        // The reader must be reset before it can start on the next frame. An oversized frame is
        // dropped here without an answer.
        if (reader.stage() == BppFrameReader::Complete || reader.stage() == BppFrameReader::TooLarge)
            reader.reset();
    }
}

void SimMcBoard::handle(const BppFrame& request, const Answer& send)
{
    QMutexLocker locker(&mutex);
    // Frames for other boards on a shared line end here, so they neither enter the request log nor
    // reach the fault plan.
    if (vanished || request.address != boardState.address())
        return;
    frames.append(request);
    const QVector<SimMcFault> acting = faults.take(request.cmd0);
    const Misbehaviour fault = misbehaviourOf(acting);
    if (fault.gone) {
        vanish();
        return;
    }
    // A lost or refused request never reaches a command set, so its command has no effect. With a
    // spoiled ACK or a dropped reply the command has been carried out and only the answer suffers.
    // A lost request stays silent even if a refusal acts too.
    const SimMcAnswer answer = fault.lost ? SimMcAnswer::none()
                               : fault.refusal ? SimMcAnswer::error(fault.refusal->code, fault.refusal->message)
                                               : execute(request);
    if (!answer.silent) {
        // Kept before the code is renumbered for the ACK. A later success does not erase it.
        if (answer.code != 0)
            boardState.noteError(answer.code, answer.message);

        BppAck ack;
        // Codes a fault injects go out as the test gave them.
        ack.code = fault.refusal ? answer.code : BppCodeNumbering::toBoard(boardState.address(), answer.code);
        ack.message = answer.message;
        // The sender is off by one, so a request to 5 is answered from 6; 255 wraps to 0.
        const quint8 from = fault.wrongAddress ? quint8(request.address + 1) : request.address;
        QByteArray bytes = fault.noise ? kNoise : QByteArray();
        bytes += frameOf(request, ack.toBody(), fault.corruptAck, from);
        if (answer.code == 0 && answer.hasReply && !fault.dropReply)
            bytes += frameOf(request, answer.reply, fault.corruptReply, from);
        // Released before the callback and the signal, since a slot connected directly may call
        // state() or setFault(), which take the same mutex.
        locker.unlock();
        send(bytes, fault.delayMs);
    } else {
        locker.unlock();
    }
    // Also emitted when the board stayed silent, and before a delayed answer has gone out.
    emit requestHandled(request.cmd0);
}

// Runs under the mutex held by handle(). A frame with both a wrong CRC and a missing ETX is
// reported as a CRC error, as that is checked first.
SimMcAnswer SimMcBoard::execute(const BppFrame& request)
{
    if (!request.crcMatches())
        return SimMcAnswer::error(ERR_BPP_CRC, QStringLiteral("Invalid CRC16"));
    if (request.end != BppFrame::etx)
        return SimMcAnswer::error(ERR_BPP_ETX, QStringLiteral("Missing ETX"));
    for (const auto& commands : commandSets) {
        if (commands->handles(request.cmd0))
            return commands->execute(request, boardState);
    }
    return SimMcAnswer::error(ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"));
}

void SimMcBoard::queueOutput(const QByteArray& bytes, int delayMs)
{
    if (delayMs > 0) {
        // Comes back with no delay left. Answers queued in the meantime overtake this one, and the
        // timer dies with the board.
        QTimer::singleShot(delayMs, this, [this, bytes] { queueOutput(bytes, 0); });
        return;
    }
    output.append(bytes);
    writeOutput();
}

void SimMcBoard::writeOutput()
{
    // The pty may take only part of the bytes. Zero means it has no room now, so the rest waits
    // for the write notifier.
    while (!output.isEmpty()) {
        const qint64 written = pty->write(output.constData(), output.size());
        if (written < 0)
            output.clear(); // the line is gone
        if (written <= 0)
            break;
        output.remove(0, int(written));
    }
    if (writeNotifier)
        writeNotifier->setEnabled(!output.isEmpty());
}
