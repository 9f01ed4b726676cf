#pragma once

#include <atomic>

// A cancel request from another thread to the blocking waits of the
// power-line link. The first wait that sees it takes it (clears it) and ends;
// one raised while nothing waits ends the next wait that looks.
class CancelFlag
{
public:
    void raise() { flag.store(true); }
    void clear() { flag.store(false); }
    bool isRaised() const { return flag.load(); }
    // True once per raise.
    bool take() { return flag.exchange(false); }

private:
    std::atomic<bool> flag{false};
};
