#include "sim/SimCanNodeThread.h"

SimCanNodeThread::SimCanNodeThread(const QString& name, std::function<std::unique_ptr<QObject>()> makeNode)
    : ThreadedWorker(name), make(std::move(makeNode))
{
}

// The node and its timer go on the thread they were made on.
SimCanNodeThread::~SimCanNodeThread() = default;

void SimCanNodeThread::_initialize()
{
    made = make();
}
