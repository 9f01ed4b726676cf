#pragma once

// What the generator's DACs play, as the physics needs it: the amplifiers'
// input on each generator channel over time. The companion core's model
// implements it from the FIFO it plays.
class SimWfgSignal
{
public:
    virtual ~SimWfgSignal() = default;

    // Generator channel chan (0-5) at time t in seconds, in amplitude counts:
    // the amplitude code times the data word's excursion over full scale.
    virtual double dacCounts(int chan, double t) const = 0;
    // The amplifier of channel chan is switched on and the DACs run.
    virtual bool amplifierOn(int chan) const = 0;
    // Cycles a second of what plays (512 frames a cycle); 0 when nothing does.
    virtual double cyclesPerSecond() const = 0;
};
