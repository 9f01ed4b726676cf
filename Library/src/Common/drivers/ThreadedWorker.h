#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QWaitCondition>

#include <atomic>
#include <functional>

// Base of every long-lived worker: once started it lives in a thread of its own
// (named after the worker), runs _initialize() there and emits initialized().
// All calls into a started worker are queued signals; requests carry a
// completion callback that the worker answers through callReturnLambda, which
// runs the callback in the requester's thread, never in the worker's.
class ThreadedWorker : public QObject
{
    Q_OBJECT

public:
    // A blocking start gives up after this long; the worker may still finish
    // its set-up later and then emits initialized() as usual.
    static constexpr int defaultStartTimeoutMs = 60000;

    explicit ThreadedWorker(const QString& name, QObject* parent = nullptr);
    ~ThreadedWorker() override;

    // Pins the calling thread to one processor core; a core outside 0..1023
    // gives an empty set, which the system refuses. The result is not reported.
    static void setAffinity(qint32 core);
    // Deletes a worker on its own thread and waits until that thread has
    // ended; one never started, or living on the calling thread, goes at once.
    static void destroyAndWait(ThreadedWorker* worker);

    bool hasStarted() const { return startedFlag; }
    bool isInitialized() const { return initializedFlag; }

public slots:
    // Starts the worker's thread once; later calls return success at once.
    // A blocking start returns when _initialize has returned in the worker's
    // thread, or ERR_THREAD_FAILED_TO_START after timeoutMs.
    ErrorCodeString startWorker(bool blocking = false, int timeoutMs = defaultStartTimeoutMs);
    void startWorkerNonBlocking();
    ErrorCodeString startWorkerBlocking();
    void initialize();

signals:
    void initialized();

protected:
    virtual void _initialize() = 0;

    // Answers the request whose slot is running: posts the callback with copies
    // of the values to the sender's thread. Dropped without a word when the
    // callback is empty, there is no sender (direct call), the sender is
    // destroyed before delivery, or the sender lives in this worker's own
    // thread (a worker-owned timer is no requester: capture the real one with
    // forwardLambda while handling the request).
    template <typename T, typename F>
    void callReturnLambda(const T& value, const std::function<F>& callback) const
    {
        if (callback)
            postAnswer(answerTarget(sender()), [callback, value] { callback(value); });
    }

    template <typename T1, typename T2, typename F>
    void callReturnLambda(const T1& value1, const T2& value2, const std::function<F>& callback) const
    {
        if (callback)
            postAnswer(answerTarget(sender()), [callback, value1, value2] { callback(value1, value2); });
    }

    template <typename T1, typename T2, typename T3, typename F>
    void callReturnLambda(const T1& value1, const T2& value2, const T3& value3,
                          const std::function<F>& callback) const
    {
        if (callback)
            postAnswer(answerTarget(sender()),
                       [callback, value1, value2, value3] { callback(value1, value2, value3); });
    }

    // As callReturnLambda, with an explicit requester instead of the sender.
    template <typename T, typename F>
    void callReturnLambdaWithSender(const T& value, QObject* context, const std::function<F>& callback) const
    {
        if (callback)
            postAnswer(answerTarget(context), [callback, value] { callback(value); });
    }

    // Captures the current sender so that the request can be handed to another
    // worker (or answered later from a timer) while the answer still reaches
    // the first requester's thread. The returned callback is never empty; it
    // does nothing when there was no callback or no usable sender.
    template <typename F>
    std::function<F> forwardLambda(const std::function<F>& callback) const
    {
        const QPointer<QObject> target = callback ? answerTarget(sender()) : nullptr;
        return [callback, target](const auto&... values) {
            postAnswer(target, [callback, values...] { callback(values...); });
        };
    }

private:
    QObject* answerTarget(QObject* requester) const;
    static void postAnswer(const QPointer<QObject>& requester, std::function<void()> answer);

    std::atomic<bool> startedFlag{false};
    std::atomic<bool> initializedFlag{false};
    QMutex initMutex;
    QWaitCondition initDone;
};
