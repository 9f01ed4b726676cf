#pragma once

#include <functional>
#include <vector>

class QObject;

// Answers a worker sends together once the requests already waiting in its
// queue are served: a requester that asks several at once (the unit
// monitor's polls of the modules) is woken once for all of their answers
// instead of once for each. Used on the worker's thread only.
class HeldAnswers
{
public:
    explicit HeldAnswers(QObject* worker) : worker(worker) {}

    // `send` posts one answer to its requester.
    void hold(std::function<void()> send);

private:
    void release();

    QObject* const worker;
    std::vector<std::function<void()>> held;
};
