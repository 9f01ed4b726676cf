#pragma once

#include "Sim/SimMcBoard.h"
#include "helpers/ScratchRoot.h"

#include <QPointer>
#include <QThread>

// A started worker is deleted in its own thread; this waits until that
// thread has ended.
inline void destroyWorker(QObject* worker)
{
    QPointer<QThread> thread = worker->thread();
    if (thread == QThread::currentThread()) {
        delete worker;
        return;
    }
    worker->deleteLater();
    if (thread)
        thread->wait();
}

// A scratch root with one simulated board answering on a pty linked at the
// device name under it.
class SimBoardFixture
{
public:
    explicit SimBoardFixture(const SimMcBoardState& state, const QString& deviceName = "/dev/ttymxc1")
        : board(new SimMcBoard(deviceName, state))
    {
        board->startWorker(true);
    }
    ~SimBoardFixture() { destroyWorker(board); }
    SimBoardFixture(const SimBoardFixture&) = delete;
    SimBoardFixture& operator=(const SimBoardFixture&) = delete;

    ScratchRoot root; // first: outlives the board
    SimMcBoard* board;
};
