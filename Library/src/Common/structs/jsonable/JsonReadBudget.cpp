/*
 * Tracks how many bytes JSON readers may still allocate, using a thread-local pointer to the
 * innermost budget. Construction makes a budget current and destruction restores the previous one,
 * so budgets must end in reverse order on their own thread. Static calls consult only the current
 * budget; charges never reach the outer one.
 */
#include "JsonReadBudget.h"

#include "Common/structs/ErrorCodeString.h"

#include <QDebug>

#include <limits>

namespace {
thread_local JsonReadBudget* current = nullptr;
}

JsonReadBudget::JsonReadBudget(qint64 bytes) : limitBytes(bytes), outer(current)
{
    current = this;
}

JsonReadBudget::~JsonReadBudget()
{
    current = outer;
}

bool JsonReadBudget::take(qint64 count, std::size_t elementSize)
{
    if (count <= 0)
        return true;
    const qint64 size = static_cast<qint64>(elementSize);
    // With 100 bytes left and 40-byte elements the quotient is 2, so a count of 3 is refused.
    const qint64 available = current ? current->limitBytes - current->usedBytes : ceilingWithoutBudget;
    // Compared by division: count * size may not fit 64 bits.
    if (available < 0 || count > available / qMax<qint64>(size, 1)) {
        if (current) {
            // Stays set even if a later, smaller request fits.
            current->refused = true;
        } else {
            qWarning().noquote() << Q_FUNC_INFO << "refused" << count << "elements of" << size << "bytes";
        }
        return false;
    }
    if (current)
        current->usedBytes += count * size;
    return true;
}

bool JsonReadBudget::exhausted()
{
    return current && current->refused;
}

ErrorCodeString JsonReadBudget::refusal()
{
    return exhausted() ? tooLarge(current->limitBytes) : ErrorCodeString();
}

ErrorCodeString JsonReadBudget::tooLarge(qint64 limitBytes)
{
    QString limit = QStringLiteral("%1 bytes").arg(limitBytes);
    // 3145728 gives "3 MiB", 1536 stays "1536 bytes".
    if (limitBytes > 0 && limitBytes % (1024 * 1024) == 0)
        limit = QStringLiteral("%1 MiB").arg(limitBytes / (1024 * 1024));
    else if (limitBytes > 0 && limitBytes % 1024 == 0)
        limit = QStringLiteral("%1 KiB").arg(limitBytes / 1024);
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad data: request would take more than %1").arg(limit));
}
