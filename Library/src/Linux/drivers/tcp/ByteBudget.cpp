#include "ByteBudget.h"

bool ByteBudget::take(qint64 bytes)
{
    qint64 now = total.load();
    do {
        if (now + bytes > limit)
            return false;
    } while (!total.compare_exchange_weak(now, now + bytes));
    return true;
}

void ByteBudget::Holding::attach(std::shared_ptr<ByteBudget> shared)
{
    const qint64 kept = mine;
    set(0);
    budget = std::move(shared);
    // What was held before belongs to the new budget now, over its limit or not.
    if (budget)
        budget->total += kept;
    mine = kept;
}

bool ByteBudget::Holding::set(qint64 bytes)
{
    if (budget && bytes > mine && !budget->take(bytes - mine))
        return false;
    if (budget && bytes < mine)
        budget->give(mine - bytes);
    mine = bytes;
    return true;
}
