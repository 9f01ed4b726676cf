#pragma once

#include <QtGlobal>

// One serial module's poll by the unit monitor: at most one request in
// flight, and a count of failed answers in a row that decides when the
// module is reported absent. An identity read that fails reports it once,
// at the third failure; a status read that fails reports it at the third
// and every later failure. Any success starts the count again.
class ModulePoll
{
public:
    static constexpr qint64 failuresForAbsent = 3;

    bool isPending() const { return pending; }
    void markPending() { pending = true; }
    void succeeded();
    // Each gives whether the module is now to be reported absent.
    bool identityFailed();
    bool statusFailed();
    qint64 failures() const { return failedInRow; }

private:
    bool pending = false;
    qint64 failedInRow = 0;
};
