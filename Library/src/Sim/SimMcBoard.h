#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Linux/drivers/serial/BppFrameReader.h"
#include "Sim/I_SimMcCommandSet.h"
#include "Sim/SimMcBoardState.h"
#include "Sim/SimMcFaultPlan.h"

#include <QByteArray>
#include <QMutex>
#include <QVector>

#include <memory>
#include <vector>

class QSocketNotifier;
class SimPty;

// A microcontroller board on a simulated serial line. It runs in a thread of
// its own, so that a driver blocking in its waits is answered as by real
// hardware: it reads request frames from a pty linked at the device name,
// lets its command sets change the board's state and writes the ACK and the
// reply. Faults switched on by a test change what leaves the board. State,
// faults, command sets and the traffic log may be used from any thread.
class SimMcBoard : public ThreadedWorker
{
    Q_OBJECT

public:
    // The common command set is always there.
    SimMcBoard(const QString& deviceName, const SimMcBoardState& initial, QObject* parent = nullptr);
    ~SimMcBoard() override;

    void addCommandSet(std::unique_ptr<I_SimMcCommandSet> commands);

    // The device link exists once the worker is initialised.
    bool isReady() const;
    QString linkPath() const;

    void setFault(const SimMcFault& fault);
    // Also brings back a vanished board.
    void clearFaults();

    SimMcBoardState state() const;
    void setState(const SimMcBoardState& state);

    // Every byte the board received, and the requests addressed to it.
    QByteArray received() const;
    QVector<BppFrame> requests() const;
    void clearTraffic();

signals:
    void requestHandled(quint8 cmd0);

protected:
    void _initialize() override;

private:
    void readLine();
    void handle(const BppFrame& request);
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
    QVector<BppFrame> frames;
};
