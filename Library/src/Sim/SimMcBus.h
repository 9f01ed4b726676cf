#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBoardState.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QVector>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;
class SimPty;

// Several simulated boards on one half-duplex serial line, as the boards of a
// multi-drop bus share one port: the host opens the line at its device name
// ("/dev/ttymxc0"), every byte it sends reaches every board, and what a board
// sends reaches the host. The line runs in a thread of its own, and its
// boards (SimMcBoard) hear and answer on that thread, so a request costs no
// wake of a board's thread nor a pty of its own. The line carries bytes no
// faster than its baud rate allows (ten bits a byte, one direction at a
// time), so an exchange takes the time it takes on the instrument: the
// host's bytes on an idle line reach the boards at once and their answer
// waits out the time those bytes take. Faults are switched on the boards
// themselves.
class SimMcBus : public ThreadedWorker
{
    Q_OBJECT

public:
    SimMcBus(const QString& deviceName, qint32 baud, QObject* parent = nullptr);
    // Deletes the boards and waits for their threads.
    ~SimMcBus() override;

    // Before the line is started; the board belongs to the line.
    SimMcBoard* addBoard(const SimMcBoardState& state);
    // Null for an address without a board.
    SimMcBoard* board(quint8 address) const;
    // Before the line is started. The line continued in another process:
    // offered, a terminal linked at a name under the root whose far end that
    // process opens; or reached, the far end another process offers, opened
    // by its path when the line starts. Either carries every byte of the
    // line both ways, as boards in that process hear and answer it.
    void addOfferedLine(const QString& deviceName);
    void addLineTo(const QString& path);
    // Before the line is started: a run of whole frames from the host, all
    // for one address, reaches only the board of that address (and the lines
    // to other processes); the boards it is not for do not hear it. Their
    // record of what they heard then holds their own frames only.
    void deliverByAddress(bool byAddress) { addressedOnly = byAddress; }

    bool isReady() const { return ready; }
    QString linkPath() const;
    qint32 baudRate() const { return baud; }
    // Bytes the line has carried in either direction: its time in use is
    // ten bits for each.
    qint64 bytesCarried() const { return carried; }

protected:
    void _initialize() override;

private:
    // Bytes on their way along the line: to the host, or from it to every board.
    struct Chunk
    {
        bool toHost;
        QByteArray bytes;
        int address; // the one board host bytes are for; -1: every board
        int sent = 0; // of bytes, already on their way
    };
    struct Tap
    {
        SimMcBoard* board = nullptr; // heard in this thread; null for a line to another process
        int address = -1;            // the board's
        QString path;                // opened when the line starts
        bool ownsFd = true;
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        QByteArray pending; // arrived, not yet taken by the board's line
    };

    void readHost();
    void readLineTo(int index);
    void enqueue(bool toHost, const QByteArray& bytes);
    void lineUp(const Chunk& chunk, qint64 now);
    // What the boards answered while hearing, behind what is on the line.
    void lineUpAnswers(qint64 now);
    // Moves as many bytes as the time since the last call allows.
    void pump();
    // One wake for the next slice of bytes or a far end that was full;
    // none while the line is idle.
    void scheduleNextPump();
    // Hands the bytes to the far ends at once; what they do not take waits.
    void deliver(const Chunk& chunk, const char* data, int length);
    // Retries the far ends that were full.
    void flushPending();

    const QString device;
    const qint32 baud;
    std::unique_ptr<SimPty> hostPty;
    std::vector<std::unique_ptr<SimPty>> offeredLines;
    QSocketNotifier* hostNotifier = nullptr;
    QByteArray hostPending;
    QVector<Tap> taps;
    SimMcBoard::Answer boardAnswer;
    QByteArray answers;
    std::deque<Chunk> line;
    QTimer* clock = nullptr;
    QElapsedTimer elapsed;
    qint64 lastNs = 0;
    double credit = 0; // bytes the line could have carried but had none to
    qint64 busyUntilNs = 0; // the host's bytes handed over at once end on the wire
    std::atomic<qint64> carried{0};
    bool addressedOnly = false;
    std::atomic<bool> ready{false};
};
