#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QTest>

#include <functional>
#include <memory>

// The answer a worker gives through a callback on its own thread, awaited
// on the test's thread. The callback shares the state, so an answer that
// comes after the wait gave up (a loaded machine) lands in live memory
// instead of the stack frame of a test that has moved on.
template <typename Answer>
class AwaitedAnswer
{
public:
    explicit AwaitedAnswer(const Answer& none) : state(std::make_shared<State>()) { state->value = none; }

    std::function<void(const Answer&)> callback() const
    {
        const std::shared_ptr<State> shared = state;
        return [shared](const Answer& value) {
            QMutexLocker locker(&shared->mutex);
            shared->value = value;
            shared->done = true;
        };
    }

    // Generous: only a worker that never answers waits it out.
    bool wait(int timeoutMs = 30000) const
    {
        return QTest::qWaitFor([this] { return done(); }, timeoutMs);
    }

    bool done() const
    {
        QMutexLocker locker(&state->mutex);
        return state->done;
    }

    Answer value() const
    {
        QMutexLocker locker(&state->mutex);
        return state->value;
    }

private:
    struct State
    {
        QMutex mutex;
        Answer value;
        bool done = false;
    };
    std::shared_ptr<State> state;
};
