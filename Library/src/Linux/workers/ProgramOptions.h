#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QStringList>

// The command line every instrument program understands. Each value flag
// takes "--name VALUE" or "--name=VALUE"; when a flag comes twice the last
// one counts. Arguments it does not know (Qt's own "-platform", a program's
// "-sim") are left to their readers.
class ProgramOptions
{
public:
    // Fills options from the arguments (the first is the program itself).
    // extraSimulateFlags are a program's own flags that also select the
    // simulated platform. A flag without its value or a port that is not a
    // number from 1 to 65535 is refused with a message naming the flag.
    static ErrorCodeString parse(const QStringList& arguments, const QStringList& extraSimulateFlags,
                                 ProgramOptions* options);

    // The instrument's processor runs on its own devices unless told to
    // simulate them; any other processor has no such devices.
    static bool simulatedPlatform(bool simulateAsked);

    quint16 jsonPortOr(quint16 fallback) const { return jsonPort != 0 ? jsonPort : fallback; }
    quint16 httpPortOr(quint16 fallback) const { return httpPort != 0 ? httpPort : fallback; }

    QString root;     // "--root DIR": every system path under DIR
    bool simulate = false; // "--simulate" (or a program's own flag)
    QString scenario; // "--scenario FILE": the simulated site
    bool seed = false; // "--seed": a fresh scratch root becomes a set-up unit
    quint16 jsonPort = 0; // "--json-port N"; 0 when not given
    quint16 httpPort = 0; // "--http-port N"; 0 when not given
};
