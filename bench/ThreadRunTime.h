#pragma once

// What the scheduler counts for one thread of this process, read from
// /proc/self/task/<tid>: its run time (schedstat, exact to the nanosecond,
// where the clock-tick count of stat charges whole ticks) and how often it
// went to sleep and woke again. The programs' benchmark (program_cpu.py)
// reads the same two files, so the figures of both compare.

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ThreadRunTime {

inline pid_t currentTid()
{
    return pid_t(syscall(SYS_gettid));
}

// Nanoseconds the thread has run; 0 when it cannot be read.
inline long long runNs(pid_t tid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", int(tid));
    long long ns = 0;
    if (FILE* file = std::fopen(path, "r")) {
        if (std::fscanf(file, "%lld", &ns) != 1)
            ns = 0;
        std::fclose(file);
    }
    return ns;
}

// Voluntary context switches: the thread's sleeps, each ended by a wake-up.
inline long long wakeUps(pid_t tid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/status", int(tid));
    long long count = 0;
    if (FILE* file = std::fopen(path, "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, file)) {
            if (std::strncmp(line, "voluntary_ctxt_switches:", 24) == 0) {
                count = std::atoll(line + 24);
                break;
            }
        }
        std::fclose(file);
    }
    return count;
}

// One thread's run time and wake-ups between two readings.
struct Reading
{
    long long ns = 0;
    long long wakes = 0;

    static Reading of(pid_t tid) { return {runNs(tid), wakeUps(tid)}; }
    Reading operator-(const Reading& earlier) const { return {ns - earlier.ns, wakes - earlier.wakes}; }
};

}
