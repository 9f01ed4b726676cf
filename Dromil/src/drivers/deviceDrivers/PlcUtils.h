#pragma once

#include "drivers/deviceDrivers/SlacRun.h"

// The one SLAC run of the process, in a detached thread of its own. Two
// atomic flags are all it shares with the side that starts it: the stop
// request and the running flag; the outcome of the last run says whether
// it matched.
class PlcUtils
{
public:
    // What an instrument's run uses: the installed platform, the real clock,
    // the configuration file under the path root, "eth1".
    static SlacRun::Options defaultRunOptions();

    // Clears the stop request, sets the running flag and starts the run.
    // Refused (false) while the thread of an earlier run has not ended, so
    // two runs never share the channel.
    static bool startPevSlac();
    static bool startPevSlac(SlacRun::Options options);
    // The run ends at its next stop check.
    static void stopPevSlac();
    static bool isFinished();
    static bool isStopRequested();
    // Of the last run that ended; Stopped before any has.
    static SlacRun::Outcome lastOutcome();

    // The run's thread body.
    static int pev_slac(SlacRun::Options options);
};
