/*
 * Lists the fault kinds a companion core accepts, joining the core's own kinds to the shared ones,
 * of which only the last two take a count.
 */
#include "Sim/SimCompanionCoreFaults.h"

QVector<SimFaultCatalogue::Kind> SimCompanionCoreFaults::kinds(const QVector<SimFaultCatalogue::Kind>& own)
{
    const QStringList times{QStringLiteral("times")};
    QVector<SimFaultCatalogue::Kind> all{{QStringLiteral("stall"), {}}, {QStringLiteral("frozenHeartbeat"), {}}};
    all += own;
    all += {{QStringLiteral("slip"), times}, {QStringLiteral("countGap"), times}};
    return all;
}
