/*
 * Splits each board report in two: live readings overwrite the status, and identities go through
 * PeripheralIdentities. The returned flag covers only the fixed configuration, so a change in the
 * status alone gives false.
 */
#include "workers/PeripheralReports.h"

#include "workers/PeripheralIdentities.h"

bool PeripheralReports::takeGfci(const SerialComGfciStatus& report, DromilStatus& status,
                                 DromilFixedConfig& fixedConfig)
{
    status.gfciStatus = report.gfciStatus;
    status.evseState = report.getCpState();
    status.proxStatus = report.getProxState();
    return PeripheralIdentities::foldGfci(report, fixedConfig);
}

bool PeripheralReports::takePeripheral(const SerialComPerifStatus& report, DromilStatus& status,
                                       DromilFixedConfig& fixedConfig)
{
    status.dornel7Status = report.dornel7Status;
    status.dornel5Status = report.dornel5Status;
    status.mitmStatus = report.mitmStatus;
    return PeripheralIdentities::foldPeripheral(report, fixedConfig);
}

// An empty result means there is nothing to ask, while a contained false asks the board to leave
// Tesla AC mode. Callers must therefore test for a value before reading it. With another port
// selected and the mode still on, the answer is false.
std::optional<bool> PeripheralReports::teslaAcToAsk(const SerialComGfciStatus& report, const DromilStatus& status,
                                                    const DromilFixedConfig& fixedConfig)
{
    if (!fixedConfig.hasGfciBoardConnected())
        return std::nullopt;
    const bool wanted = status.portInfo.portType == PortType::TESLA_AC;
    if (report.gfciStatus.teslaAcEnabled == wanted)
        return std::nullopt;
    return wanted;
}
