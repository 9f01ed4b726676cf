#pragma once

// Which requests a simulated fault acts on: only those of one command, after
// letting some through, for a number of them. Devices that count requests
// (a board's packets, a chip's bus transactions) narrow their faults with it.
struct SimFaultNarrowing
{
    // True when the fault acts on this request; the counters move on.
    bool acts(int command)
    {
        if (onlyCommand >= 0 && onlyCommand != command)
            return false;
        if (skip > 0) {
            --skip;
            return false;
        }
        if (count == 0)
            return false;
        if (count > 0)
            --count;
        return true;
    }
    // How often a one-shot fault happens: `count` times, once when no count is given.
    int occurrences() const { return count > 0 ? count : 1; }
    bool isNarrowed() const { return onlyCommand >= 0 || skip != 0 || count >= 0; }
    bool operator==(const SimFaultNarrowing& other) const
    {
        return onlyCommand == other.onlyCommand && skip == other.skip && count == other.count;
    }

    int onlyCommand = -1; // the command it affects; -1: any
    int skip = 0;         // matching requests let through before it acts
    int count = -1;       // matching requests it acts on; -1: until cleared
};
