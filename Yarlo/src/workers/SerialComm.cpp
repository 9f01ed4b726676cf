/*
 * Runs the board bus and the printer line from slots that receive the core's broadcasts and
 * service calls. A configuration broadcast opens the bus and creates or drops board controllers; a
 * status broadcast first feeds the burden board, then gives one board a single step. A board is
 * scanned, updated and then polled, and a failed update or a missing acknowledgement sends it back
 * to scanning. The steps share one record per board, which holds its state and last readings.
 * Exchanges run directly in the calling slot, so a slow board delays whatever is queued behind it.
 */
#include "SerialComm.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/SerialPort.h"
#include "drivers/ResultsPrintout.h"
#include "drivers/deviceDrivers/ActiveBurdenController.h"
#include "drivers/deviceDrivers/ActiveCompController.h"
#include "workers/YarloMetaTypes.h"

#include <QDebug>
#include <QThread>

namespace {
// The firmware the console carries for both boards.
const Version kFirmwareRev(1, 0, 1, 'r');

// The type strings are compared with the names a board reports, so they must match those names
// exactly. The image strings are Qt resource paths.
struct Firmware
{
    const char* bootLoaderType;
    const char* mainAppType;
    const char* bootLoaderImage;
    const char* mainAppImage;
};

// Anything other than the compensation board gets the burden set, so callers pass one of the two
// real boards. The sets are static, which keeps the returned reference valid.
const Firmware& firmwareOf(SerialComm::SCM_BOARD board)
{
    static const Firmware comp{"ACTIVE_COMP-BL", "ActiveComp-MA",
                               ":/ActiveComp_BootLoader/Objects/ActiveComp_BootLoader.hex",
                               ":/ActiveComp_MainApp/Objects/ActiveComp_MainApp.hex"};
    static const Firmware burden{"ACTIVE_BURDEN-BL", "ActiveBurden-MA",
                                 ":/ActiveBurden_BootLoader/Objects/ActiveBurden_BootLoader.hex",
                                 ":/ActiveBurden_MainApp/Objects/ActiveBurden_MainApp.hex"};
    return board == SerialComm::SCM_BOARD_ACTIVE_COMP ? comp : burden;
}

// A board that stopped acknowledging: no ACK at all or one cut short.
bool isAckTimeout(qint32 code)
{
    // Works as a range test, so it relies on the acknowledgement time-out codes being contiguous
    // in the error enum, from the STX code to the tail code, both included.
    return code >= qint32(ERR_BPP_ACK_STX_TIMEOUT) && code <= qint32(ERR_BPP_ACK_TAIL_TIMEOUT);
}

// Puts text in front and keeps the code, so calls can be nested: a flash failure wrapped twice
// reads "ActiveComp error: Failed to flash ActiveComp. Error from board: ..." and still carries
// the code of the first error.
ErrorCodeString withText(const ErrorCodeString& err, const QString& text)
{
    return ErrorCodeString(err.errorCode, text + err.errorString);
}
}

SerialComm::SerialComm(QObject* parent) : SerialComm(Timings(), parent) {}

// The printer controller starts without a port of its own choosing; openPrinterLine() gives it one
// if the platform lists the device.
SerialComm::SerialComm(const Timings& timings, QObject* parent)
    : SerialBusWorker(timings.timeoutScale, parent),
      timings(timings),
      rs232ResultsController(new McController(QString(), printerBaud, 0, 0, this))
{
    YarloMetaTypes::registerAll();
}

SerialComm::~SerialComm()
{
    SerialPort* printer = rs232ResultsController->getSerialPortPtr();
    if (printer && printer->isOpen())
        printer->close();
}

QString SerialComm::getBoardName(SCM_BOARD board)
{
    // Values that are not a real board, such as SCM_UNKNOWN_BOARD, give an empty name.
    switch (board) {
    case SCM_BOARD_ACTIVE_COMP: return QStringLiteral("ActiveComp");
    case SCM_BOARD_ACTIVE_BURDEN: return QStringLiteral("ActiveBurden");
    default: return QString();
    }
}

void SerialComm::_initialize()
{
    openPrinterLine();
}

// ---- printer line -----------------------------------------------------------

void SerialComm::openPrinterLine()
{
    const QString name = QString::fromLatin1(printerPortName);
    // A device the platform does not list gets no port here; the check at the end of the method
    // then reports it.
    if (PlatformFactory::get()->serialPortNames().contains(name)) {
        auto* port = new SerialPort(rs232ResultsController);
        port->setPortName(RootPath::resolve(QStringLiteral("/dev/") + name));
        port->setBaudRate(printerBaud);
        port->setDataBits(SerialPort::Data8);
        port->setParity(SerialPort::NoParity);
        port->setStopBits(SerialPort::OneStop);
        port->setFlowControl(SerialPort::NoFlowControl);
        // Handed over before the opening is tried, so a port that fails to open stays with the
        // controller and sendResultsData() can try it again.
        rs232ResultsController->setSerialPort(port);
        if (!port->open(QIODevice::ReadWrite)) {
            qCritical() << Q_FUNC_INFO << port->portName() << "Failed to open serial port!";
            emit scmError(
                ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Failed to open results serial port")),
                SCM_UNKNOWN_BOARD);
        }
    }
    // Reports a line that was not found. A port that was found but failed to open has a name by
    // now, so that case is not reported a second time.
    const SerialPort* port = rs232ResultsController->getSerialPortPtr();
    if (!port || port->portName().isEmpty())
        emit scmError(ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Output serial port not found")),
                      SCM_UNKNOWN_BOARD);
}

void SerialComm::sendResultsData(const YarloBoralt& yarloBoraltAvg, const eLambda& retLambda)
{
    SerialPort* port = rs232ResultsController->getSerialPortPtr();
    // A named port that is closed is opened here on demand, so a failed opening at start does not
    // rule out later printouts. The && and || order means an open port is not opened again.
    const bool open = port && !port->portName().isEmpty() && (port->isOpen() || port->open(QIODevice::WriteOnly));
    if (!open) {
        callReturnLambda(ErrorCodeString(ERR_NETOWRK_NOT_FOUND, QStringLiteral("Serial port could not be opened.")),
                         retLambda);
        return;
    }
    // The whole record: a field wider than its width lengthens it, and the
    // printer still needs every line end.
    const QByteArray record =
        ResultsPrintout::record(yarloBoraltAvg, prefs.rType, prefs.mType, fixedConfig.model.borxType());
    // A short count is treated like an error return: anything but the full length of the record is
    // a failure.
    if (port->write(record) != record.size()) {
        callReturnLambda(ErrorCodeString(ERR_NETOWRK_NOT_FOUND, QStringLiteral("No data sent over serial port.")),
                         retLambda);
        return;
    }
    // The success reported next means that the port took the whole record, not that the printer
    // has finished it.
    port->flush();
    callReturnLambda(ErrorCodeString(), retLambda);
}

// ---- broadcasts -------------------------------------------------------------

void SerialComm::onPrefsUpdated(const YarloPreferences& nPrefs)
{
    // Takes effect with the next printout and the next comparator status, which both read this
    // copy.
    prefs = nPrefs;
}

void SerialComm::onConfigsUpdated(const YarloConfig& nConfig, const YarloFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
    // Indexed by SCM_BOARD, so the order must follow the enum: entry 0 is active compensation,
    // entry 1 active burden.
    const bool wanted[SCM_BOARD_COUNT] = {fixedConfig.model.hasActiveCompensation(),
                                          fixedConfig.model.hasActiveBurden()};

    const bool existed = busPort() != nullptr;
    // When the bus cannot be opened the method leaves here, before the set of controllers is
    // touched.
    if (!createBoardSerialPortIfNeeded() && !existed) {
        qWarning() << Q_FUNC_INFO << "Failed to setup board controllers!";
        return;
    }
    // Brings the controllers in line with the model. If only the burden board is wanted, the flags
    // are {false, true}: a compensation controller is removed, a burden controller is created if
    // there is none, and an existing one is kept. Repeating the same configuration therefore
    // changes nothing.
    for (int index = 0; index < SCM_BOARD_COUNT; ++index) {
        const auto board = SCM_BOARD(index);
        if (wanted[index] && !boardCtlrs.contains(board)) {
            boardCtlrs.insert(board, makeController(board));
        } else if (!wanted[index] && boardCtlrs.contains(board)) {
            // Leaves the map at once, so no later lookup finds it, while the object itself is
            // deleted once control is back in the event loop.
            boardCtlrs.take(board)->deleteLater();
        }
    }
}

McController* SerialComm::makeController(SCM_BOARD board)
{
    // The cast gives both branches of the conditional the common base type; two unrelated pointer
    // types would not compile.
    ConsoleBoardController* controller = board == SCM_BOARD_ACTIVE_COMP
                                             ? static_cast<ConsoleBoardController*>(new ActiveCompController(this))
                                             : new ActiveBurdenController(this);
    controller->setTimeoutScale(busTimeoutScale());
    // A controller that already has an open port keeps it; otherwise it joins the worker's bus.
    const SerialPort* own = controller->getSerialPortPtr();
    if (!own || !own->isOpen())
        shareBus(*controller);
    // The port is shared, so one board's exchange must not close it for the other board.
    controller->closePortAfterExchange(false);
    controller->setJumpSettleTime(timings.jumpSettleMs);
    return controller;
}

bool SerialComm::createBoardSerialPortIfNeeded()
{
    // An existing port is reused, so repeated configuration broadcasts do not create another one.
    if (busPort())
        return true;
    makeBusPort(QString::fromLatin1(ConsoleBoardController::busPortName), ConsoleBoardController::busBaud);
    QString reason;
    if (openBusPort(reason))
        return true;
    emit scmError(ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open internal comms serial port: ") + reason),
                  SCM_UNKNOWN_BOARD);
    return false;
}

void SerialComm::onSystemStatusChange(const YarloStatus& nStatus)
{
    // Stored first, because the comparator status and the compensation switch below both read this
    // copy.
    status = nStatus;
    sendComparatorStatus();

    // Positions run 0, 1, 2, 0 and so on: 0 is the compensation board's turn, 1 the burden
    // board's, and 2 polls neither. A board thus gets one step in three broadcasts, and the turn
    // of an absent board passes unused instead of going to the other.
    const qint32 position = cntr;
    cntr = (cntr + 1) % 3;
    if (position == SCM_BOARD_ACTIVE_COMP && boardCtlrs.contains(SCM_BOARD_ACTIVE_COMP))
        processActiveCompStateMachine();
    else if (position == SCM_BOARD_ACTIVE_BURDEN && boardCtlrs.contains(SCM_BOARD_ACTIVE_BURDEN))
        processActiveBurdenStateMachine();
}

// ---- board machines ---------------------------------------------------------

template <typename Controller>
Controller* SerialComm::controllerOf(SCM_BOARD board)
{
    // Callers have checked that the map holds this board, so a null result here means a controller
    // of the wrong kind. The flag is kept per board, which stops the message from repeating on
    // each turn.
    auto* controller = qobject_cast<Controller*>(boardCtlrs.value(board));
    if (!controller && !errLogged[board]) {
        errLogged[board] = true;
        qCritical() << Q_FUNC_INFO
                    << QStringLiteral("\nInternal error: Controller not %1Controller\n").arg(getBoardName(board));
    }
    return controller;
}

// Does one step per call. With a board that answers, the first turn scans, the second updates the
// firmware and the third is the first to poll, so three status broadcasts lie between one step and
// the next.
void SerialComm::processActiveCompStateMachine()
{
    auto* controller = controllerOf<ActiveCompController>(SCM_BOARD_ACTIVE_COMP);
    if (!controller)
        return;
    // A reference into the record, so a new state is also what the next emitted record shows.
    auto& state = scmACompStatus.state;
    switch (state) {
    case SerialCommActiveCompStatus::SCANNING_STATE:
        if (processScanningState(controller, scmACompStatus, SCM_BOARD_ACTIVE_COMP))
            state = SerialCommActiveCompStatus::FIRMWARE_UPDATE_STATE;
        return;
    case SerialCommActiveCompStatus::FIRMWARE_UPDATE_STATE:
        // A failed update returns to scanning, so the board has to be found again before the
        // update is retried.
        state = processFWUpdateState(controller, scmACompStatus, SCM_BOARD_ACTIVE_COMP)
                    ? SerialCommActiveCompStatus::IDLE_STATE
                    : SerialCommActiveCompStatus::SCANNING_STATE;
        return;
    // The idle and compensating states, and any unknown one, go on to the poll below.
    default:
        break;
    }
    if (!processStatDiscoveryState(controller, scmACompStatus, SCM_BOARD_ACTIVE_COMP)) {
        state = SerialCommActiveCompStatus::SCANNING_STATE;
        return;
    }
    // Only the two working states may reach the switch. Another value is reset to idle, and
    // compensation is left alone until the next turn.
    if (state != SerialCommActiveCompStatus::IDLE_STATE && state != SerialCommActiveCompStatus::COMPENS_STATE) {
        qWarning() << Q_FUNC_INFO << "Invalid Active Comp. SCM state:" << state;
        state = SerialCommActiveCompStatus::IDLE_STATE;
        return;
    }
    controlCompensation();
}

// Follows the same path as the compensation machine, but has a single working state. Reaching
// MONITORING_STATE is also what lets sendComparatorStatus() start sending.
void SerialComm::processActiveBurdenStateMachine()
{
    auto* controller = controllerOf<ActiveBurdenController>(SCM_BOARD_ACTIVE_BURDEN);
    if (!controller)
        return;
    auto& state = scmABurdenStatus.state;
    switch (state) {
    case SerialCommActiveBurdenStatus::SCANNING_STATE:
        if (processScanningState(controller, scmABurdenStatus, SCM_BOARD_ACTIVE_BURDEN))
            state = SerialCommActiveBurdenStatus::FIRMWARE_UPDATE_STATE;
        return;
    case SerialCommActiveBurdenStatus::FIRMWARE_UPDATE_STATE:
        state = processFWUpdateState(controller, scmABurdenStatus, SCM_BOARD_ACTIVE_BURDEN)
                    ? SerialCommActiveBurdenStatus::MONITORING_STATE
                    : SerialCommActiveBurdenStatus::SCANNING_STATE;
        return;
    default:
        break;
    }
    if (!processStatDiscoveryState(controller, scmABurdenStatus, SCM_BOARD_ACTIVE_BURDEN)) {
        state = SerialCommActiveBurdenStatus::SCANNING_STATE;
        return;
    }
    // An unknown state that still polled well is put back to monitoring; there is no need to scan
    // again.
    if (state != SerialCommActiveBurdenStatus::MONITORING_STATE) {
        qWarning() << Q_FUNC_INFO << "Invalid Active Burden. SCM state:" << state;
        state = SerialCommActiveBurdenStatus::MONITORING_STATE;
    }
}

template <typename Controller, typename Record>
bool SerialComm::processScanningState(Controller* controller, Record& record, SCM_BOARD board)
{
    // Cleared before the board is asked, so a board that no longer answers does not leave old data
    // or an old error in the record. The state is not touched; the caller sets it from the return
    // value.
    record.devData = McDeviceData();
    record.status = decltype(record.status)();
    record.runningAppInfo = McSwRevName();
    record.lastKnownError = ErrorCodeString();

    McDeviceData devData;
    McSwRevName running;
    // Each query runs only if the one before succeeded, so result ends up holding the first error.
    // The answers go into locals and reach the record only when all three have come.
    ErrorCodeString result = controller->MC_ComCheck();
    if (result.errorCode == 0)
        result = controller->MC_ReadDeviceData(devData);
    if (result.errorCode == 0)
        result = controller->MC_GetSwRevInfo(running);
    if (result.errorCode != 0) {
        // Sent on each failed scan, so an absent board that the model expects is reported once per
        // turn.
        emit scmError(withText(result, getBoardName(board) + QStringLiteral(" error: ")), board);
        return false;
    }
    record.devData = devData;
    record.runningAppInfo = running;
    return true;
}

template <typename Controller, typename Record>
bool SerialComm::processFWUpdateState(Controller* controller, Record& record, SCM_BOARD board)
{
    // The steps below run as a chain: update, check the running application, read the device data,
    // reset. The first error is stored in failure, and each later step is skipped while failure
    // holds a code.
    const Firmware& firmware = firmwareOf(board);
    const QString name = getBoardName(board);
    McSwRevName running;
    McDeviceData devData;
    ErrorCodeString failure;

    // The scan found what the board stores; say so when it is about to change.
    const McSwRevName& foundBL = record.devData.bootLoaderInfo.appRevName;
    const McSwRevName& foundMA = record.devData.mainAppInfo.appRevName;
    // One difference in either revision or either name is enough for the log line. The comparison
    // decides nothing else; the update call below is made in any case.
    if (foundBL.rev != kFirmwareRev || foundBL.getSwName() != QLatin1String(firmware.bootLoaderType)
        || foundMA.rev != kFirmwareRev || foundMA.getSwName() != QLatin1String(firmware.mainAppType))
        qInfo().noquote() << Q_FUNC_INFO << "Updating" << name << "from Bootloader:" << foundBL.rev.toString()
                << "Main App:" << foundMA.rev.toString() << "to" << kFirmwareRev.toString();

    ErrorCodeString result = controller->MC_UpdateDevice(
        kFirmwareRev, QString::fromLatin1(firmware.bootLoaderType), QString::fromLatin1(firmware.bootLoaderImage),
        kFirmwareRev, QString::fromLatin1(firmware.mainAppType), QString::fromLatin1(firmware.mainAppImage));
    if (result.errorCode != 0)
        failure = withText(result, QStringLiteral("Failed to flash %1. Error from board: ").arg(name));
    if (failure.errorCode == 0) {
        // A successful update is not taken as proof that the application runs. If the compensation
        // board still answers as "ACTIVE_COMP-BL", the name differs from "ActiveComp-MA" and the
        // step fails with ERR_INTERNAL.
        result = controller->MC_GetSwRevInfo(running);
        if (result.errorCode != 0)
            failure = withText(result, QStringLiteral("Failed to get %1 active running firmware. Error from board: ")
                                           .arg(name));
        else if (running.getSwName() != QLatin1String(firmware.mainAppType))
            failure = ErrorCodeString(ERR_INTERNAL, name + QStringLiteral(" App failed to run"));
    }
    if (failure.errorCode == 0) {
        // Read again, because the data from the scan describes the board before the update.
        result = controller->MC_ReadDeviceData(devData);
        if (result.errorCode != 0)
            failure = withText(result, QStringLiteral("Failed to get %1 devData. Error from board: ").arg(name));
    }
    if (failure.errorCode == 0) {
        qInfo() << Q_FUNC_INFO << "Bootloader:" << devData.bootLoaderInfo.appRevName.rev.toString()
                << "Main App:" << devData.mainAppInfo.appRevName.rev.toString()
                << "Current App:" << running.getSwName() << running.rev.toString();
        result = controller->MC_SystemReset();
        if (result.errorCode != 0)
            failure = withText(result, QStringLiteral("Failed to reset %1 board. Error from board: ").arg(name));
    }
    if (failure.errorCode != 0) {
        // Stays in the record until the next scan clears it. The device data there is still that
        // of the scan, since the new values are copied only on success.
        record.lastKnownError = failure;
        emit scmError(withText(failure, name + QStringLiteral(" error: ")), SCM_UNKNOWN_BOARD);
        return false;
    }
    // Blocks the worker thread while the board restarts, by default for 1000 ms. Without the wait
    // the next exchange could meet a board that is not ready; a setting of 0 skips it.
    if (timings.resetSettleMs > 0)
        QThread::msleep(quint32(timings.resetSettleMs));
    record.devData = devData;
    record.runningAppInfo = running;
    return true;
}

template <typename Controller, typename Record>
bool SerialComm::processStatDiscoveryState(Controller* controller, Record& record, SCM_BOARD board)
{
    // Three outcomes: an acknowledgement time-out gives false and the caller goes back to
    // scanning, another error gives true and the state is kept, and a good answer is passed on to
    // the core.
    const ErrorCodeString result = controller->getStatus(record.status);
    if (isAckTimeout(result.errorCode)) {
        emit scmError(withText(result, getBoardName(board) + QStringLiteral(" error: ")), SCM_UNKNOWN_BOARD);
        return false;
    }
    if (result.errorCode != 0) {
        // Every third such failure is reported; a good poll between them does not reset the count.
        qint32& failures = stateErrCntr[board];
        if (++failures > 2) {
            failures = 0;
            emit scmError(withText(result, QStringLiteral("Failed to get %1 status: ").arg(getBoardName(board))),
                          SCM_UNKNOWN_BOARD);
        }
        return true;
    }
    // The type of the record picks the signal overload. For the compensation board this happens
    // before controlCompensation(), so a switch made in the same turn shows only in a later
    // record.
    emit newBoardStatus(record);
    return true;
}

// Gathers the inputs, lets compSwitch decide and carries the decision out. It expects to be called
// after controllerOf() has confirmed the controller's kind, as the cast result is used without a
// check.
void SerialComm::controlCompensation()
{
    auto* controller = qobject_cast<ActiveCompController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_COMP));
    auto& state = scmACompStatus.state;
    ActiveCompSwitch::Turn turn;
    // What this worker believes and, on the next line, what the board itself reports; the switch
    // gets both so that it can tell when they differ.
    turn.compensating = state == SerialCommActiveCompStatus::COMPENS_STATE;
    turn.boardMode = scmACompStatus.status.operatingMode;
    turn.reference = status.boraltLive.rmsRef;
    turn.minimum = fixedConfig.model.hamMinRef();
    // Set in both external calibration modes and while a ramp-down has to come first.
    turn.holdOff = status.operatingMode == YarloStatus::YRL_MODE_EXT_CALIBRATION
                   || status.operatingMode == YarloStatus::YRL_MODE_EXT_CALIBRATION_1A || status.needToRampDownFirst;
    turn.overheating = scmACompStatus.status.isOverheating;

    const ActiveCompSwitch::Decision decision = compSwitch.next(turn);
    switch (decision) {
    case ActiveCompSwitch::Stay:
        return;
    case ActiveCompSwitch::BoardCompensates:
        // No command goes out for this decision; only the worker's own state follows the board.
        state = SerialCommActiveCompStatus::COMPENS_STATE;
        return;
    case ActiveCompSwitch::BoardLeft: {
        // Fetched once and used for both signals, so the core gets the same error in each. The
        // critical signal comes in addition to the ordinary one, not in its place.
        const ErrorCodeString err = getLastErrFromActiveComp();
        emit scmError(err, SCM_UNKNOWN_BOARD);
        if (scmACompStatus.status.hasCriticalError())
            emit criticalBoardError(err, SCM_BOARD_ACTIVE_COMP);
        state = SerialCommActiveCompStatus::IDLE_STATE;
        return;
    }
    case ActiveCompSwitch::SendCompensate:
    case ActiveCompSwitch::SendIdle:
        break;
    }

    const bool compensate = decision == ActiveCompSwitch::SendCompensate;
    const ErrorCodeString result = controller->setCompensating(compensate);
    // The switch is told about failures too, so that its own bookkeeping matches what really
    // reached the board.
    compSwitch.commandDone(decision, result.errorCode == 0);
    if (result.errorCode == 0) {
        // Changed only after the board accepted the command. After a failure the old state stays,
        // and the next turn decides from there.
        state = compensate ? SerialCommActiveCompStatus::COMPENS_STATE : SerialCommActiveCompStatus::IDLE_STATE;
        return;
    }
    const QString mode = compensate ? QStringLiteral("COMPENSATING") : QStringLiteral("IDLE");
    const QString failed = QStringLiteral("Failed to set Active Comp. to %1 mode. Error from board: ").arg(mode);
    emit scmError(withText(result, failed), SCM_UNKNOWN_BOARD);
    qWarning() << Q_FUNC_INFO << QStringLiteral("Failed to set Active Comp. to %1 mode: ").arg(mode)
               << result.toString();
}

ErrorCodeString SerialComm::getLastErrFromActiveComp()
{
    // The code comes from the last polled status, so a zero means the board left compensation
    // without recording a reason.
    const qint32 lastCode = scmACompStatus.status.lastErrCode;
    if (lastCode == 0)
        return ErrorCodeString(ERR_CUSTOM_MSG,
                               QStringLiteral("ActiveComp board suddenly goes to idle mode without logging an error."));
    ErrorCodeString boardError;
    const ErrorCodeString result = boardCtlrs.value(SCM_BOARD_ACTIVE_COMP)->MC_GetCoreError(boardError);
    // If the details cannot be fetched, the code already known from the status is still returned,
    // with an empty text.
    if (result.errorCode != 0)
        return ErrorCodeString(lastCode, QString());
    // Replaces the bare bus address in the board's message with a readable name; a text without
    // that phrase stays as it is.
    boardError.errorString.replace(QStringLiteral("From %1").arg(int(ACTIVE_COMP_ADDRESS)),
                                   QStringLiteral("From ActiveComp board"));
    return boardError;
}

// ---- burden board -----------------------------------------------------------

ActiveBurdenCompStatus SerialComm::comparatorStatus(const YarloStatus& status, const YarloPreferences& prefs,
                                                    const YarloFixedConfig& fixedConfig)
{
    // Built from the arguments alone, without using the worker's members, so it can be called
    // without an instance.
    ActiveBurdenCompStatus comp;
    comp.voltageRms = status.burdenLive.voltage;
    comp.currentRms = status.burdenLive.current;
    comp.impedancePhase = status.burdenLive.impedancePhase;
    comp.isA1XA = fixedConfig.model.model() == QLatin1String("Boralt-A1XA");
    comp.useTightTol = prefs.useTightTolerance;
    comp.isInDemagMode = status.operatingMode == YarloStatus::YRL_MODE_DEMAG;
    // The current has to be at least 10 % above the model's minimum reference: with a minimum of
    // 2.0, a reading of 2.1 does not count as detected and 2.3 does.
    comp.currentIsDetected = status.burdenLive.current >= 1.1 * fixedConfig.model.hamMinRef();
    // Any hold-and-measure mode other than idle tells the board to stop adjusting.
    comp.stopAdjusting = status.holdAndMeasureMode != YarloStatus::YRL_HAM_IDLE;
    return comp;
}

void SerialComm::sendComparatorStatus()
{
    auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN));
    // Nothing is sent while the board is being scanned or updated, so these messages start only
    // after the firmware step has succeeded.
    if (!controller || scmABurdenStatus.state != SerialCommActiveBurdenStatus::MONITORING_STATE)
        return;
    const ErrorCodeString result = controller->sendComparatorStatus(comparatorStatus(status, prefs, fixedConfig));
    // A failure here is logged and leaves the state alone; only the poll in the board's own turn
    // can send it back to scanning.
    if (result.errorCode != 0)
        qWarning() << Q_FUNC_INFO << result.toString();
}

namespace {
// The service commands are not answered; a failure is only logged.
void logFailure(const char* function, const ErrorCodeString& result)
{
    if (result.errorCode != 0)
        qWarning() << function << result.toString();
}
}

// Like the other burden service slots, this sends its command at once, outside the rotation and
// whatever the board's state. Without a burden controller the call does nothing.
void SerialComm::activeBurdenSetTargetBurdenIndex(quint8 index)
{
    if (auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN)))
        logFailure(Q_FUNC_INFO, controller->setTargetBurdenIndex(index));
}

void SerialComm::activeBurdenDisableAL6Rly(bool value)
{
    if (auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN)))
        logFailure(Q_FUNC_INFO, controller->toggleAl6Resistor(value));
}

void SerialComm::activeBurdenSetInductorIndex(quint16 index)
{
    if (auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN)))
        logFailure(Q_FUNC_INFO, controller->setInductorIndex(index));
}

void SerialComm::activeBurdenSetResistorIndex(quint32 index)
{
    if (auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN)))
        logFailure(Q_FUNC_INFO, controller->setResistorIndex(index));
}

// Gives the start command and returns; it neither waits for the test to end nor reads its values.
void SerialComm::activeBurdenStartInductorCalTest()
{
    if (auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN)))
        logFailure(Q_FUNC_INFO, controller->startInductorCalTest());
}

void SerialComm::activeBurdenStartResistorCalTest()
{
    if (auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN)))
        logFailure(Q_FUNC_INFO, controller->startResistorCalTest());
}

// The values go to the log only; no signal or callback carries them to the core.
void SerialComm::activeBurdenGetResults()
{
    auto* controller = qobject_cast<ActiveBurdenController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_BURDEN));
    if (!controller)
        return;
    BurdenMeas results;
    const ErrorCodeString result = controller->getCalResults(results);
    if (result.errorCode != 0) {
        // No values came: nothing is logged as a result.
        qWarning() << Q_FUNC_INFO << "Failed to read the burden calibration results:" << result.toString();
        return;
    }
    // The table refers to the arrays inside results instead of copying them, so it must not
    // outlive that local. The upper limits are logged first, each line labelled with its index, as
    // in "Burden Upper Meas [0]:".
    const struct
    {
        const char* label;
        const JArray<Complex, BurdenMeas::numPoints>& values;
    } tables[] = {{"Burden Upper Meas [", results.upperLimit}, {"Burden Lower Meas [", results.lowerLimit}};
    for (const auto& table : tables) {
        for (int i = 0; i < BurdenMeas::numPoints; ++i)
            qInfo().noquote() << Q_FUNC_INFO << QStringLiteral("%1%2]:").arg(QLatin1String(table.label)).arg(i)
                              << table.values[i].a << table.values[i].b;
    }
}

// ---- compensation board services --------------------------------------------

void SerialComm::aCompGetADC1Buffer(ACTIVE_COMP_ADC1 chan, const ActiveCompAdcResultsBufferLambda& retLambda)
{
    auto* controller = qobject_cast<ActiveCompController*>(boardCtlrs.value(SCM_BOARD_ACTIVE_COMP));
    if (!controller) {
        qWarning() << Q_FUNC_INFO << "No Active Comp controller present.";
        return;
    }
    ActiveCompAdcResultsBuffer buffer;
    const ErrorCodeString result = controller->getAdc1Buffer(chan, buffer);
    // The buffer is passed along even when the read failed, so the callback has to look at the
    // error first.
    callReturnLambda(result, buffer, retLambda);
}

void SerialComm::setMcDeviceSerialPartNumber(quint8 address, const PartNumber& partNumber,
                                             const SerialNumber& serialNumber, const eLambda& retLambda)
{
    McController* comp = boardCtlrs.value(SCM_BOARD_ACTIVE_COMP);
    // Prefers the port of the compensation controller, which may have one of its own, and falls
    // back to the shared bus when that board is not configured.
    SerialPort* port = comp ? comp->getSerialPortPtr() : busPort();
    if (!port) {
        callReturnLambda(ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Failed to open serial port")),
                         retLambda);
        return;
    }
    // A temporary controller for the given address, so a device without an entry in the map can be
    // reached too. It takes the baud rate from the port, which keeps the line as the other boards
    // use it.
    McController board(QString(), port->baudRate(), ConsoleBoardController::txEnableGpio, address);
    board.setSerialPort(port);
    // The port is only borrowed and has to stay open for its other users after these exchanges.
    board.closePortAfterExchange(false);
    // The outcome of this check is not used; the result of the part number command decides whether
    // the sequence goes on.
    board.MC_ComCheck();
    ErrorCodeString result = board.MC_SetPartNum(partNumber);
    // The serial number follows only an accepted part number, and the reset only when both were
    // accepted. If the serial number fails, the part number has already been sent and is not taken
    // back; the callback gets that first error.
    if (result.errorCode == 0)
        result = board.MC_SetSerialNum(serialNumber);
    if (result.errorCode == 0)
        result = board.MC_SystemReset();
    callReturnLambda(result, retLambda);
}
