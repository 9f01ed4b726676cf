#pragma once

#include <QVector>

// The processors that the thread a server's connections share may run on.
//
// On the instrument's processor the programs lay out its two cores, and the
// clients' thread is pinned to the core the program names (the window's).
// On any other processor the unit is simulated on a PC that other work
// shares. There a thread held to one processor waits whenever that one is
// busy, however idle the others are, and the clients' thread would keep the
// pin of the core's thread that made it, beside the core and every engine:
// on a busy PC twenty pollers were then served a fraction of their replies.
// So there it runs on every processor the process was started on, and the
// scheduler takes it where there is room.
class ClientThreadPlacement
{
public:
    ClientThreadPlacement() = delete;

    // Called on the clients' thread. On the instrument, `core` < 0 leaves the
    // thread where it was made.
    static void place(int core);
    // The same for the processor named, so that either rule can be shown on
    // any machine.
    static void place(int core, bool onInstrument);

    // Whether this is the instrument's processor (where the platform is
    // simulated only when asked).
    static bool onInstrumentProcessor();

    // The processors the calling thread may run on now, and those the
    // process was started on (before any thread of it was pinned).
    static QVector<int> processorsOfCallingThread();
    static QVector<int> startProcessors();
};
