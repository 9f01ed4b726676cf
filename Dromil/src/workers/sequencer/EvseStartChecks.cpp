/*
 * Decides whether a test that uses a load box may begin, returning the first problem found or a
 * pass. The two methods split the problems by remedy: a wrong controller or GFCI board state
 * cancels the sequence, while a load box or wiring problem comes back as a prompt the operator can
 * act on. The callers run the controller check first and reach the load box check once that one
 * passes.
 */
#include "workers/sequencer/EvseStartChecks.h"

#include "workers/sequencer/EvseLiveReadings.h"
#include "workers/sequencer/I_EvseBench.h"

EvseCheck EvseStartChecks::controllerAndGfciBoard(const I_EvseBench& bench)
{
    if (!bench.ccm().isInIdleState())
        return EvseCheck::cancelSequence(QStringLiteral("Charger controller is in the wrong state. Please restart the unit."));
    if (bench.gfci().isInScanningState())
        return EvseCheck::cancelSequence(QStringLiteral("Failed to detect GFCI board. Cannot start a test."));
    if (!bench.gfci().isInMonitoringState())
        return EvseCheck::cancelSequence(QStringLiteral("GFCI board controller is in the wrong state. Please restart the unit."));
    return EvseCheck::pass();
}

EvseCheck EvseStartChecks::loadBoxAndLine(I_EvseBench& bench, bool dcPort)
{
    const SerialComPerifStatus& perif = bench.perif();
    if (perif.isInScanningState())
        return EvseCheck::prompt(QStringLiteral("Failed to detect load box. Please connect a load box unit."));
    // The cable is tested before the general state, so the operator reads which part to swap
    // instead of a state error.
    if (perif.connectedDevice == SerialComPerifStatus::PERIF_MITM_CONNECTED)
        return EvseCheck::prompt(QStringLiteral(
            "A man-in-the-middle cable is connected. Please disconnect the cable and connect a load box unit."));
    if (!perif.isInMonitoringState())
        return EvseCheck::prompt(QStringLiteral(
            "Load box peripheral controller is in the wrong state. Please disconnect and reconnect the load box unit."));
    if (EvseLiveReadings(bench.status(), bench.preferences().showInstValues, dcPort).lineIsLive())
        return EvseCheck::prompt(QStringLiteral("Voltage and/or current is found in the line! Please check the connections."));
    return EvseCheck::pass();
}
