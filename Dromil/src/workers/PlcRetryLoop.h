#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"

// Asks a session step again while the charger answers that it is busy
// (code 7), 250 ms apart; any other failure ends at once. Bounded loops give
// up on the 400th failure with their time-out answer.
class PlcRetryLoop
{
public:
    static constexpr int maxAttempts = 400;
    static constexpr int pauseMs = 250;

    explicit PlcRetryLoop(I_Clock& clock) : clock(clock) {}

    template<class Step>
    ErrorCodeString run(Step&& step, const ErrorCodeString& timeout)
    {
        for (int attempt = 1;; ++attempt) {
            const ErrorCodeString result = step();
            if (result.errorCode == 0)
                return result;
            if (attempt >= maxAttempts)
                return timeout;
            if (result.errorCode != ERR_BUSY)
                return result;
            clock.sleepMs(pauseMs);
        }
    }

    // Without a count: a force stop ends it, through the next exchange.
    template<class Step>
    ErrorCodeString runUnbounded(Step&& step)
    {
        for (;;) {
            const ErrorCodeString result = step();
            if (result.errorCode != ERR_BUSY)
                return result;
            clock.sleepMs(pauseMs);
        }
    }

private:
    I_Clock& clock;
};
