#pragma once

#include <QVector>

// The processors a program's long-lived threads run on: the window's, the
// core's and the connections' thread, and every thread they make.
//
// On the instrument's processor the programs lay out its two cores: the
// window on core 0, the core on core 1, the clients' thread on the core the
// program names. On any other processor the unit is simulated on a PC that
// other work shares. There a thread held to one processor waits whenever
// that one is busy, however idle the others are, and the threads it makes
// keep its pin: every program, its simulated boards and engines would
// crowd processors 0 and 1 (twenty pollers were served a fraction of their
// replies, and simulated boards missed their replies beside free
// processors). So there each runs on every processor the process was
// started on, and the scheduler takes it where there is room.
class ProcessorPlacement
{
public:
    ProcessorPlacement() = delete;

    // Called on the thread to place. On the instrument, `core` < 0 leaves the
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
