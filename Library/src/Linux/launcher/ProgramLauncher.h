#pragma once

#include "Linux/launcher/ProgramDescription.h"

// The start-up every instrument program shares: the command line, the
// scratch root, one instance per machine, the process set-up and logs, the
// platform (simulated on any processor but the instrument's), the program's
// simulated unit following its scenario file, then the window and the core.
class ProgramLauncher
{
public:
    ProgramLauncher() = delete;

    // The process exit code: 0 when another instance runs, 1 when the
    // command line or the simulated unit is refused, the signal's number when
    // a terminating signal ended the program (after its closing line), else
    // the event loop's.
    static int run(int argc, char** argv, const ProgramDescription& program);
};
