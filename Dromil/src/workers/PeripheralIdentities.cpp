/*
 * Copies what the boards report into the fixed configuration and tells whether that altered it.
 * Both fold methods go through one compare-and-store helper, so a repeated identical report
 * returns false.
 */
#include "workers/PeripheralIdentities.h"

namespace {
template<typename T>
bool store(const T& value, T& kept)
{
    if (value == kept)
        return false;
    kept = value;
    return true;
}

// A board that is not connected is stored with a blank running software name, so unplugging it can
// count as a change even if its device data stays the same.
bool storeIdentity(quint8 address, const McDeviceData& data, bool connected, const McSwRevName& running,
                   SerialMcDeviceInfo& kept)
{
    return store(SerialMcDeviceInfo(address, data, connected ? running : McSwRevName()), kept);
}
}

bool PeripheralIdentities::foldGfci(const SerialComGfciStatus& report, DromilFixedConfig& fixedConfig)
{
    return storeIdentity(gfciAddress, report.gfciDevData, true, report.runningAppInfo, fixedConfig.gfciDevInfo);
}

bool PeripheralIdentities::foldPeripheral(const SerialComPerifStatus& report, DromilFixedConfig& fixedConfig)
{
    using P = SerialComPerifStatus;
    bool changed = storeIdentity(dornel7Address, report.dornel7DevData,
                                 report.connectedDevice == P::PERIF_DORNEL7_CONNECTED, report.runningAppInfo,
                                 fixedConfig.dornel7DevInfo);
    // "|=" evaluates its right side even when changed is already true. A short-circuiting "||"
    // would skip the remaining stores after the first change.
    changed |= store(report.getDornel7CalibrationData(), fixedConfig.dornel7CalData);
    changed |= storeIdentity(dornel5Address, report.dornel5DevData,
                             report.connectedDevice == P::PERIF_DORNEL5_CONNECTED, report.runningAppInfo,
                             fixedConfig.dornel5DevInfo);
    changed |= storeIdentity(mitmAddress, report.mitmDevData, report.connectedDevice == P::PERIF_MITM_CONNECTED,
                             report.runningAppInfo, fixedConfig.mitmDevInfo);
    changed |= store(report.getMitmProductInfo(), fixedConfig.mitmProductInfo);
    return changed;
}
