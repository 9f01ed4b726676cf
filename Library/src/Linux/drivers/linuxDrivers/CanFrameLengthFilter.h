#pragma once

#include "Linux/drivers/linuxDrivers/I_CanSocket.h"

// Keeps a reader of CAN frames to classic ones: a length past the 8 data
// bytes a CanFrame holds (a CAN FD frame, or a socket that lets one through)
// drops the frame before anything reads its data. A run of such frames is
// logged once, at its first, so a node that sends nothing else cannot flood
// the log; the next frame that fits ends the run.
class CanFrameLengthFilter
{
public:
    // False for a frame to drop.
    bool admits(const CanFrame& frame);

private:
    bool inRun = false;
};
