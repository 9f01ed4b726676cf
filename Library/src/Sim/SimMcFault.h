#pragma once

#include "Sim/SimFaultNarrowing.h"

#include <QMetaType>
#include <QString>

// A named way for a simulated board to misbehave, switched on by a test.
struct SimMcFault : SimFaultNarrowing
{
    enum Kind {
        NoAck,         // the request is lost: nothing happens, nothing is sent
        Nak,           // the board refuses with `code` and `message` and does nothing
        RetryCode,     // the board reports a receive time-out (205-208) and does nothing
        WrongCrc,      // the request is carried out, the ACK's CRC is wrong
        WrongReplyCrc, // the request is carried out, the reply's CRC is wrong
        SlowReply,     // the answer leaves `delayMs` late
        NoReply,       // the ACK is sent, the reply of a data command is not
        LineNoise,     // stray bytes (never an STX) run ahead of the answer
        WrongAddress,  // the answer carries the next address, as if another board spoke
        Vanished,      // the board is gone: its device disappears, nothing is answered
    };

    static SimMcFault of(Kind kind)
    {
        SimMcFault fault;
        fault.kind = kind;
        return fault;
    }
    static SimMcFault nak(Kind kind, qint32 code, const QString& message = QString())
    {
        SimMcFault fault = of(kind);
        fault.code = code;
        fault.message = message;
        return fault;
    }
    static SimMcFault slow(int delayMs)
    {
        SimMcFault fault = of(SlowReply);
        fault.delayMs = delayMs;
        return fault;
    }
    // Narrowing, each returning the changed fault.
    SimMcFault onCommand(int command) const { SimMcFault f = *this; f.onlyCommand = command; return f; }
    SimMcFault after(int requests) const { SimMcFault f = *this; f.skip = requests; return f; }
    SimMcFault times(int requests) const { SimMcFault f = *this; f.count = requests; return f; }

    Kind kind = NoAck;
    qint32 code = 0;   // Nak, RetryCode
    QString message;   // Nak, RetryCode
    int delayMs = 0;   // SlowReply
};

Q_DECLARE_METATYPE(SimMcFault)
