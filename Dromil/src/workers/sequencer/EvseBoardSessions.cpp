/*
 * Detects a board that was lost and found again by comparing its boardFinds count with the one
 * stored by remember(), which must run at the start of each test.
 */
#include "workers/sequencer/EvseBoardSessions.h"

#include "workers/sequencer/I_EvseBench.h"

void EvseBoardSessions::remember(const I_EvseBench& bench)
{
    gfciFinds = bench.gfci().boardFinds;
    perifFinds = bench.perif().boardFinds;
}

EvseCheck EvseBoardSessions::gfciCheck(const I_EvseBench& bench) const
{
    if (bench.gfci().boardFinds != gfciFinds)
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board was disconnected. Cannot continue with the test."));
    return EvseCheck::pass();
}

EvseCheck EvseBoardSessions::perifCheck(const I_EvseBench& bench, const QString& lostText) const
{
    // Ends just this test, with the caller's text, where a changed GFCI count ends the whole
    // sequence.
    if (bench.perif().boardFinds != perifFinds)
        return EvseCheck::cancelTest(ERR_CUSTOM_MSG, lostText);
    return EvseCheck::pass();
}
