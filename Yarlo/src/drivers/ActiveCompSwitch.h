#pragma once

#include <QtGlobal>

// When the active compensation board is switched between idle and
// compensating: on the fifth consecutive turn with the reference at or above
// 1.1 x the model's minimum, and back on the sixth at or below 0.9 x, or at
// once for an external calibration or a ramp-down request. The counters run
// across turns; a failed command leaves them, so it is repeated next turn.
class ActiveCompSwitch
{
public:
    enum Decision {
        Stay,             // nothing to send, the state stays
        BoardCompensates, // an idle machine finds the board compensating
        SendCompensate,   // command 101 with 1
        BoardLeft,        // a compensating machine finds the board idle
        SendIdle,         // command 101 with 0
    };

    struct Turn
    {
        bool compensating = false; // the machine's state
        qint32 boardMode = 0;      // the board's own operating mode
        double reference = 0;      // live reference RMS
        double minimum = 0;        // the model's hold-and-measure minimum reference
        bool holdOff = false;      // external calibration or a ramp-down request
        bool overheating = false;  // the board's flag
    };

    Decision next(const Turn& turn);
    // The outcome of a SendCompensate or SendIdle.
    void commandDone(Decision sent, bool succeeded);

    qint32 upCount() const { return refUpCount; }
    qint32 downCount() const { return refDownCount; }

    static constexpr double switchOnFactor = 1.1;
    static constexpr double switchOffFactor = 0.9;
    static constexpr qint32 switchOnTurns = 5;
    static constexpr qint32 switchOffTurns = 6;

private:
    Decision whileIdle(const Turn& turn);
    Decision whileCompensating(const Turn& turn);

    qint32 refUpCount = 0;
    qint32 refDownCount = 0;
};
