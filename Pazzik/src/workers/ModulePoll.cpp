/*
 * Each answer, good or bad, frees the poll for its next request.
 */
#include "ModulePoll.h"

void ModulePoll::succeeded()
{
    pending = false;
    failedInRow = 0;
}

bool ModulePoll::identityFailed()
{
    pending = false;
    return ++failedInRow == failuresForAbsent;
}

bool ModulePoll::statusFailed()
{
    pending = false;
    return ++failedInRow >= failuresForAbsent;
}
