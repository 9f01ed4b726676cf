#pragma once

#include "Common/drivers/ThreadedWorker.h"

#include <QObject>

#include <functional>
#include <memory>

// A thread of its own for a simulated CAN charger's node, as the charger is a
// device of its own: its frames keep their pace while the window's thread,
// which runs the rest of the bench, is held by a page or a busy disk. The
// node is made on the thread once it runs (start blocking) and goes with it
// (ThreadedWorker::destroyAndWait).
class SimCanNodeThread : public ThreadedWorker
{
    Q_OBJECT

public:
    SimCanNodeThread(const QString& name, std::function<std::unique_ptr<QObject>()> makeNode);
    ~SimCanNodeThread() override;

    // Null until the thread has made it.
    template <typename Node>
    Node* node() const
    {
        return qobject_cast<Node*>(made.get());
    }

protected:
    void _initialize() override;

private:
    std::function<std::unique_ptr<QObject>()> make;
    std::unique_ptr<QObject> made;
};
