#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Linux/drivers/serial/BppFrameReader.h"
#include "Sim/I_SimMcCommandSet.h"
#include "Sim/SimMcBoardState.h"
#include "Sim/SimMcFaultPlan.h"
#include "Sim/SimRecentLog.h"

#include <QByteArray>
#include <QMutex>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class SimPty;

// A microcontroller board on a simulated serial line. On a device of its
// own it runs in a thread of its own, so that a driver blocking in its waits
// is answered as by real hardware: it reads request frames from a pty linked
// at the device name, lets its command sets change the board's state and
// writes the ACK and the reply. On a line in the same process (SimMcBus) it
// has no device and no thread: the line hands it what it hears and takes
// its answers. Faults switched on by a test change what leaves the board.
// State, faults, command sets and the traffic log may be used from any
// thread.
class SimMcBoard : public ThreadedWorker
{
    Q_OBJECT

public:
    // Bytes leaving the board, to go out once delayMs has passed.
    using Answer = std::function<void(const QByteArray& bytes, int delayMs)>;

    // The common command set is always there.
    SimMcBoard(const QString& deviceName, const SimMcBoardState& initial, QObject* parent = nullptr);
    // A board without a device, heard only through hear().
    explicit SimMcBoard(const SimMcBoardState& initial, QObject* parent = nullptr);
    ~SimMcBoard() override;

    void addCommandSet(std::unique_ptr<I_SimMcCommandSet> commands);

    // The device link exists once the worker is initialised; a board without
    // a device is ready from the start.
    bool isReady() const;
    QString linkPath() const;

    // Bytes the board hears on its line, always from the same thread; each
    // answer (ACK and reply of one request) goes to `send`.
    void hear(const char* data, int length, const Answer& send);

    void setFault(const SimMcFault& fault);
    // Also brings back a vanished board.
    void clearFaults();

    SimMcBoardState state() const;
    void setState(const SimMcBoardState& state);

    // The bytes the board received and the requests addressed to it, the
    // newest ones: a board polled for weeks keeps the last of them only.
    static constexpr int keptBytes = 8 * 1024;
    static constexpr int keptRequests = SimRecentLog<BppFrame>::defaultKept;
    QByteArray received() const;
    QVector<BppFrame> requests() const;
    void clearTraffic();

signals:
    void requestHandled(quint8 cmd0);

protected:
    void _initialize() override;

private:
    void readLine();
    void handle(const BppFrame& request, const Answer& send);
    SimMcAnswer execute(const BppFrame& request);
    void queueOutput(const QByteArray& bytes, int delayMs);
    void writeOutput();
    void vanish();

    const QString device;
    std::unique_ptr<SimPty> pty;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    BppFrameReader reader;
    QByteArray output;

    mutable QMutex mutex; // guards what follows
    std::vector<std::unique_ptr<I_SimMcCommandSet>> commandSets;
    SimMcBoardState boardState;
    SimMcFaultPlan faults;
    bool vanished = false;
    QByteArray traffic;
    SimRecentLog<BppFrame> frames;
};
