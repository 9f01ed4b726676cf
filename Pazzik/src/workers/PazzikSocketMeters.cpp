/*
 * Keeps the meters, their results and the socket connections in the shared status in step with
 * each other. Module reports are collected by address and condensed into one connection state per
 * expected socket, which set and withoutRemovedMeters then read. A list of meters reaches the
 * status only through set; the two const methods just build a changed copy for the caller.
 */
#include "workers/PazzikSocketMeters.h"

#include "workers/MeterInfoCheck.h"
#include "workers/PazzikUnitIdentity.h"

#include "Common/database/stations/StationStore.h"

#include <algorithm>

PazzikSocketMeters::PazzikSocketMeters(PazzikStatus& status, const PazzikConfig& config,
                                       const PazzikFixedConfig& fixedConfig, StationStore& db)
    : status(status), config(config), fixedConfig(fixedConfig), db(db), moduleStatus(PazzikUnitIdentity::socketModules)
{
    // Each slot's address equals its index, which takeModuleStatus relies on when it files a
    // report.
    for (int addr = 0; addr < moduleStatus.size(); ++addr)
        moduleStatus[addr].addr = quint8(addr);
}

void PazzikSocketMeters::resize(qint32 sockets)
{
    // A negative count becomes 0, and the three lists keep the same length.
    const int count = std::max(0, sockets);
    status.meterInfos.resize(count);
    status.activeTestResults.resize(count);
    status.meterSequenceResults.resize(count);
}

ErrorCodeString PazzikSocketMeters::set(const QVector<Meter>& meters, const QString& service, bool* taken)
{
    *taken = false;
    MeterInfoCheck::Unit unit;
    unit.model = fixedConfig.mainBoardFpgaName;
    unit.mode = status.operatingMode;
    unit.sockets = status.socketMeterStatus;
    unit.meterForm = status.meterForm;
    unit.numExpectedSockets = fixedConfig.numExpectedSockets;
    unit.applicableMeterForms = fixedConfig.applicableMeterForms;
    unit.synthType = config.synthType;
    const QString serviceName = MeterInfoCheck::resolveService(meters, service, config.synthType);
    // True when a socket is disconnected and the first sequence result is no longer blank. The
    // same meters and service are then still processed, so that the old results are cleared
    // instead of the call ending early.
    const bool socketEmptied = status.socketMeterStatus.contains(MTR_DISCONNECTED)
                               && !status.meterSequenceResults.isEmpty()
                               && !(status.meterSequenceResults.first() == MeterSequenceResult());
    if (meters == status.meterInfos && serviceName == status.activeService && !socketEmptied)
        return ErrorCodeString();
    QVector<Meter> accepted;
    const ErrorCodeString result = MeterInfoCheck::apply(meters, serviceName, unit, db, &accepted);
    if (result.errorCode != ERR_NONE)
        return result;
    // The form comes from the first meter asked for, or from a default Meter when the list is
    // empty.
    status.meterForm = quint8(meters.isEmpty() ? Meter().meterForm : meters.first().meterForm);
    status.meterInfos = unit.numExpectedSockets == 0 ? QVector<Meter>() : accepted;
    status.activeService = serviceName;
    status.sequence = Sequence();
    // The results are blanked just below, so nothing is left to save.
    status.resultsSaved = true;
    status.numTestsInSequence = 0;
    status.meterSequenceResults = QVector<MeterSequenceResult>(std::max(0, unit.numExpectedSockets));
    *taken = true;
    return ErrorCodeString();
}

bool PazzikSocketMeters::takeModuleStatus(const VrmStatus& nStatus)
{
    // A report from an address beyond the list is not stored, but the socket list is still built
    // again.
    if (nStatus.addr < moduleStatus.size())
        moduleStatus[nStatus.addr] = nStatus;
    QVector<MeterConnStatus> sockets;
    for (int i = 0; i < fixedConfig.numExpectedSockets && i < moduleStatus.size(); ++i)
        sockets << moduleStatus.at(i).meterConnected;
    const bool changed = sockets != status.socketMeterStatus;
    status.socketMeterStatus = sockets;
    return changed;
}

QVector<Meter> PazzikSocketMeters::withoutRemovedMeters() const
{
    QVector<Meter> meters = status.meterInfos;
    const QVector<MeterConnStatus>& sockets = status.socketMeterStatus;
    for (int i = 0; i < meters.size() && i < sockets.size(); ++i) {
        // Meters without a serial are left untouched.
        if (sockets.at(i) == MTR_DISCONNECTED && !meters.at(i).meterSerial.isEmpty())
            meters[i] = MeterInfoCheck::withoutIdentity(meters.at(i));
    }
    return meters;
}

QVector<Meter> PazzikSocketMeters::asStored() const
{
    QVector<Meter> meters = status.meterInfos;
    for (Meter& meter : meters) {
        // A record key of 0 means the meter is kept as it is; the others are looked up by serial,
        // not by key.
        if (meter.recordKey != 0)
            meter = db.getMeter(meter.meterSerial);
    }
    return meters;
}
