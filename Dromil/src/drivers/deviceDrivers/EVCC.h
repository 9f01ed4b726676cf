#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/SlacStarter.h"

#include <atomic>

// The vehicle communication controller. Here only what bringing up the
// power-line link needs: the SLAC start and the cancel flag that a force
// stop sets from another thread.
class EVCC
{
public:
    explicit EVCC(SlacStarter::Options slacOptions = SlacStarter::defaultOptions());

    // Joins the charger's network; fails with the modem's or the run's text.
    ErrorCodeString startSlac();

    // Safe from any thread: the wait in progress ends at its next poll.
    void cancel() { cancelRequested = true; }
    bool isCancelRequested() const { return cancelRequested; }

private:
    SlacStarter::Options slac;
    std::atomic<bool> cancelRequested{false};
};
