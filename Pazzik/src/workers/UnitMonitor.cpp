/*
 * Paced polls ask the serial modules and the Ludran3 unit for data through request signals that
 * carry a callback, and the callback sends a good answer on as a status or identity signal. The
 * configuration last given to configUpdated decides which modules are polled and what is asked:
 * one whose software or FPGA name is still empty is asked for its identity, a named one for its
 * status. A ModulePoll per module holds back a second request while one is pending and judges when
 * a failure means the module is absent. An identity answer is only emitted, so the change to
 * status requests waits for a later configUpdated.
 */
#include "UnitMonitor.h"

#include "workers/PazzikTemperatureSensors.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/ConnmanNetwork.h"
#include "Linux/drivers/linuxDrivers/ProcessMemoryReport.h"
#include "workers/PazzikMetaTypes.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr qint32 kGpsEnablePin = 143;
}

UnitMonitor::UnitMonitor(std::shared_ptr<I_Clock> clockToUse)
    : UnitMonitorBase(std::move(clockToUse), ConnmanNetwork::platformAddresses)
{
    PazzikMetaTypes::registerAll();
    every(vrmPeriodMs, &UnitMonitor::pingVrms);
    every(xfrmPeriodMs, &UnitMonitor::pingXfrm);
    // The one pacing kept by pointer, because pingLudran3 stops it and configUpdated starts it
    // again.
    ludran3Pacing = every(ludran3PeriodMs, &UnitMonitor::pingLudran3);
    every(flashDrivePeriodMs, &UnitMonitor::updateFlashDriveStatus);
}

UnitMonitor::~UnitMonitor() = default;

void UnitMonitor::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran1"))
        startGps(kGpsEnablePin);
    // Starts the pacing only after initialization and only if it sleeps, so that a repeated
    // configuration does not restart a running one.
    if (pollsLudran3() && isInitialized() && !ludran3Pacing->isActive())
        ludran3Pacing->start();
}

QString UnitMonitor::runTimeText(qint64 elapsedMs)
{
    // Started minutes are dropped: 93784000 ms gives 1563 minutes, which is 1 day, 26 % 24 = 2
    // hours and 1563 % 60 = 3 minutes.
    const qint64 minutes = elapsedMs / 60000;
    return QStringLiteral("%1d %2h %3m").arg(minutes / 1440).arg(minutes / 60 % 24).arg(minutes % 60);
}

void UnitMonitor::getAppStats()
{
    qInfo().noquote() << Q_FUNC_INFO << ProcessMemoryReport::line(runTimeText(runningMs()));
}

void UnitMonitor::updateTemperatures()
{
    // Built on the first reading and kept for the later ones.
    if (!sensors)
        sensors = std::make_unique<PazzikTemperatureSensors>();
    emit newTemperatures(sensors->read(fixedConfig, config));
}

// Sends both signals whichever request failed, each object built from the address alone.
void UnitMonitor::reportVrmAbsent(quint8 addr)
{
    emit newVrmStatus(VrmStatus(addr));
    emit newMcDeviceData(SerialMcDeviceInfo(addr));
}

void UnitMonitor::pingVrms()
{
    // vrmPolls has maxPolledSockets entries, so a configuration that expects 5 sockets still polls
    // only 0 to 2.
    const int sockets = qMin(int(fixedConfig.numExpectedSockets), maxPolledSockets);
    for (int socket = 0; socket < sockets; ++socket) {
        ModulePoll& poll = vrmPolls[size_t(socket)];
        if (poll.isPending())
            continue;
        const quint8 addr = quint8(socket);
        // Marked before the emit, since a directly connected receiver may answer before emit
        // returns; marking afterwards would leave an answered poll pending.
        poll.markPending();
        // The list may be shorter than the number of sockets; a socket beyond its end counts as
        // unidentified, and the size test must come before at().
        const bool identified = socket < fixedConfig.vrmMcDeviceInfos.size()
                                && !fixedConfig.vrmMcDeviceInfos.at(socket).runningAppSwName.isEmpty();
        if (identified) {
            emit getVrmStatusReq(addr, [this, addr, &poll](ErrorCodeString error, VrmStatus status) {
                if (error.errorCode == 0) {
                    poll.succeeded();
                    emit newVrmStatus(status);
                } else if (poll.statusFailed()) {
                    // Reached only when statusFailed() says so; other failures pass without a
                    // signal.
                    reportVrmAbsent(addr);
                }
            });
        } else {
            emit getMcDeviceDataReq(addr, [this, addr, &poll](ErrorCodeString error, SerialMcDeviceInfo info) {
                if (error.errorCode == 0) {
                    poll.succeeded();
                    emit newMcDeviceData(info);
                } else if (poll.identityFailed()) {
                    reportVrmAbsent(addr);
                }
            });
        }
    }
}

void UnitMonitor::reportXfrmAbsent()
{
    emit newXfrmControlBoardStatus(XfrmStatus());
    emit newMcDeviceData(SerialMcDeviceInfo(xfrmAddress));
}

void UnitMonitor::pingXfrm()
{
    if (!fixedConfig.hasXfrmBoard || xfrmPoll.isPending())
        return;
    xfrmPoll.markPending();
    if (!fixedConfig.xfrmMcDeviceInfo.runningAppSwName.isEmpty()) {
        emit getXfrmCtrlBrdStatusReq([this](ErrorCodeString error, XfrmStatus status) {
            if (error.errorCode == 0) {
                xfrmPoll.succeeded();
                emit newXfrmControlBoardStatus(status);
            } else if (xfrmPoll.statusFailed()) {
                reportXfrmAbsent();
            }
        });
    } else {
        emit getMcDeviceDataReq(xfrmAddress, [this](ErrorCodeString error, SerialMcDeviceInfo info) {
            if (error.errorCode == 0) {
                xfrmPoll.succeeded();
                emit newMcDeviceData(info);
            } else if (xfrmPoll.identityFailed()) {
                reportXfrmAbsent();
            }
        });
    }
}

void UnitMonitor::reportLudran3Absent()
{
    emit newLudran3Status(PazzikStatus());
    emit newLudran3FixedConfig(PazzikFixedConfig());
}

bool UnitMonitor::pollsLudran3() const
{
    return fixedConfig.mainBoardFpgaName == QLatin1String("Ludran4") && fixedConfig.hasLudran3Board;
}

void UnitMonitor::pingLudran3()
{
    // Tested before the pending check, so the pacing stops even with a request in flight; that
    // request's answer is still emitted when it comes.
    if (!pollsLudran3()) {
        ludran3Pacing->stop(); // woken again by a configuration that names a unit
        return;
    }
    if (ludran3Poll.isPending())
        return;
    ludran3Poll.markPending();
    if (!fixedConfig.ludran3BoardFpgaName.isEmpty()) {
        emit getLudran3StatusReq([this](ErrorCodeString error, PazzikStatus status) {
            if (error.errorCode == 0) {
                ludran3Poll.succeeded();
                emit newLudran3Status(status);
            } else if (ludran3Poll.statusFailed()) {
                reportLudran3Absent();
            }
        });
    } else {
        emit getLudran3FixedConfigReq([this](ErrorCodeString error, PazzikFixedConfig unitConfig) {
            if (error.errorCode == 0) {
                ludran3Poll.succeeded();
                emit newLudran3FixedConfig(unitConfig);
            } else if (ludran3Poll.identityFailed()) {
                reportLudran3Absent();
            }
        });
    }
}
