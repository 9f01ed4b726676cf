#pragma once

#include <QtGlobal>

#include <cstddef>

class ErrorCodeString;

// What reading records from JSON may allocate on this thread. A peer's JSON
// is small per element ("{}" is three bytes with its comma) while a record
// may take kilobytes, so the vector and map readers ask here before they
// reserve anything, and read nothing once the answer is no.
//
// A reader of peer input opens a budget for the request; while it is in force
// every refusal is remembered, and the reader checks exceeded() before acting
// on what it read. Without a budget (the program's own files) a single
// allocation is still bounded by ceilingWithoutBudget.
class JsonReadBudget
{
public:
    static constexpr qint64 ceilingWithoutBudget = qint64(256) * 1024 * 1024;

    // In force on the constructing thread until destroyed; budgets nest, the
    // innermost one counts.
    explicit JsonReadBudget(qint64 bytes);
    ~JsonReadBudget();
    JsonReadBudget(const JsonReadBudget&) = delete;
    JsonReadBudget& operator=(const JsonReadBudget&) = delete;

    bool exceeded() const { return refused; }
    qint64 used() const { return usedBytes; }
    qint64 limit() const { return limitBytes; }

    // Whether count elements of elementSize bytes may be allocated; charged
    // to the budget in force when they may.
    static bool take(qint64 count, std::size_t elementSize);
    // Whether the budget in force on this thread has refused anything.
    static bool exhausted();
    // The refusal of the budget in force once it has refused anything, else
    // success.
    static ErrorCodeString refusal();
    // The error that refuses a request past limitBytes.
    static ErrorCodeString tooLarge(qint64 limitBytes);

private:
    const qint64 limitBytes;
    qint64 usedBytes = 0;
    bool refused = false;
    JsonReadBudget* const outer;
};
