/*
 * Ties the fault names of a scenario to SimMcFault values. One name table serves both the list of
 * kinds and the test for a frame kind, while fault() has its own chain of comparisons. A name
 * added to the table needs a branch in that chain too, or it acts as NoAck.
 */
#include "SimMcFaultKinds.h"

#include "Common/structs/ErrorCodes.h"

namespace {
const char* const frameKindNames[] = {"noAck",    "nak",       "retryCode",    "wrongCrc", "wrongReplyCrc",
                                      "slowReply", "noReply", "lineNoise", "wrongAddress", "vanished"};
}

QVector<SimFaultCatalogue::Kind> SimMcFaultKinds::kinds(const QStringList& own)
{
    QVector<SimFaultCatalogue::Kind> all;
    for (const char* name : frameKindNames)
        all.append({QLatin1String(name), SimFaultCatalogue::allNarrowing});
    // A board's own kinds are listed with an empty second value, where the frame's kinds get
    // allNarrowing.
    for (const QString& name : own)
        all.append({name, {}});
    return all;
}

bool SimMcFaultKinds::isFrameKind(const QString& kind)
{
    for (const char* name : frameKindNames) {
        // The comparison is exact, so a name in different case is not a frame kind.
        if (kind == QLatin1String(name))
            return true;
    }
    return false;
}

SimMcFault SimMcFaultKinds::fault(const SimFaultSetting& setting, int slowReplyMs)
{
    const QString& kind = setting.kind;
    SimMcFault fault;
    if (kind == QLatin1String("nak"))
        fault = SimMcFault::nak(SimMcFault::Nak, ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"));
    else if (kind == QLatin1String("retryCode"))
        fault = SimMcFault::nak(SimMcFault::RetryCode, ERR_BPP_DATA_PAYLOAD_TIMEOUT, QStringLiteral("Rx timeout"));
    else if (kind == QLatin1String("wrongCrc"))
        fault = SimMcFault::of(SimMcFault::WrongCrc);
    else if (kind == QLatin1String("wrongReplyCrc"))
        fault = SimMcFault::of(SimMcFault::WrongReplyCrc);
    else if (kind == QLatin1String("slowReply"))
        fault = SimMcFault::slow(slowReplyMs);
    else if (kind == QLatin1String("noReply"))
        fault = SimMcFault::of(SimMcFault::NoReply);
    else if (kind == QLatin1String("lineNoise"))
        fault = SimMcFault::of(SimMcFault::LineNoise);
    else if (kind == QLatin1String("wrongAddress"))
        fault = SimMcFault::of(SimMcFault::WrongAddress);
    else if (kind == QLatin1String("vanished"))
        fault = SimMcFault::of(SimMcFault::Vanished);
    else
        fault = SimMcFault::of(SimMcFault::NoAck);
    // Set last, because each branch above assigns a whole new fault and would wipe out a narrowing
    // stored earlier. The cast assigns the base part only, so kind, code, message and delay stay.
    static_cast<SimFaultNarrowing&>(fault) = setting.narrowing;
    return fault;
}
