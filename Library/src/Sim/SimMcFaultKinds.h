#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultSetting.h"
#include "Sim/SimMcFault.h"

// The faults of the frame every simulated board on a serial line takes, by
// the names a scenario's "faults" give them ("noAck", "nak", "retryCode",
// "wrongCrc", "wrongReplyCrc", "slowReply", "noReply", "lineNoise",
// "wrongAddress", "vanished"), each narrowed by command, after and times.
class SimMcFaultKinds
{
public:
    // The catalogue's kinds for a board, followed by the board's own.
    static QVector<SimFaultCatalogue::Kind> kinds(const QStringList& own = QStringList());
    static bool isFrameKind(const QString& kind);
    // The board fault of a setting of one of the frame's kinds; a slow reply
    // leaves slowReplyMs late.
    static SimMcFault fault(const SimFaultSetting& setting, int slowReplyMs);
};
