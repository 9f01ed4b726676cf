#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

// Bytes that all connections of one server may hold together (unfinished
// frames, files being received). Each connection keeps a Holding; what one
// asks beyond the limit is refused and it is up to the connection to refuse
// its peer. Safe from any thread.
class ByteBudget
{
public:
    explicit ByteBudget(qint64 limit) : limit(limit) {}

    qint64 held() const { return total.load(); }
    qint64 capacity() const { return limit; }

    // One connection's part of a budget; gives it back when destroyed. A
    // Holding without a budget accepts everything.
    class Holding
    {
    public:
        Holding() = default;
        ~Holding() { set(0); }
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

        void attach(std::shared_ptr<ByteBudget> shared);
        // Makes this connection's part `bytes`; false, and nothing changed,
        // when that would take the budget past its limit.
        bool set(qint64 bytes);
        qint64 bytes() const { return mine; }

    private:
        std::shared_ptr<ByteBudget> budget;
        qint64 mine = 0;
    };

private:
    bool take(qint64 bytes);
    void give(qint64 bytes) { total -= bytes; }

    const qint64 limit;
    std::atomic<qint64> total{0};
};
