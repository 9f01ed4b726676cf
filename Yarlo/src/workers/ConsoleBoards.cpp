/*
 * Keeps what the console remembers about its two serial boards between messages and writes the
 * outcome into the caller's status. Critical errors are stored per board and drive the ramp-down
 * flag, time-outs are counted until the board's name enters the disconnected list, and a status
 * message undoes both the count and the entry. The status and the fixed configuration belong to
 * the caller; the return values tell it when something changed.
 */
#include "workers/ConsoleBoards.h"

#include <QDebug>

namespace {
constexpr quint8 activeCompAddress = 194;
constexpr quint8 activeBurdenAddress = 193;
// These names are also the entries in disconnectedBoards: timedOut() appends them and takeStatus()
// removes them, so both must use the same text.
const QString activeCompName = QStringLiteral("Active Compensation");
const QString activeBurdenName = QStringLiteral("Active Burden");
}

QString ConsoleBoards::boardName(SerialComm::SCM_BOARD board)
{
    switch (board) {
    case SerialComm::SCM_BOARD_ACTIVE_COMP:
        return activeCompName;
    case SerialComm::SCM_BOARD_ACTIVE_BURDEN:
        return activeBurdenName;
    default:
        qWarning() << Q_FUNC_INFO << "Unsupported board type: " << board;
        return QString();
    }
}

void ConsoleBoards::updateRampDown(YarloStatus& status) const
{
    // Recomputed from both stored errors, so clearing one board's error leaves the flag set while
    // the other still has one.
    status.needToRampDownFirst =
        activeCompCriticalError.errorCode != ERR_NONE || activeBurdenCriticalError.errorCode != ERR_NONE;
}

void ConsoleBoards::takeCriticalError(const ErrorCodeString& err, SerialComm::SCM_BOARD board, const YarloModel& model,
                                      YarloStatus& status)
{
    // An error for a board the model lacks is dropped. One carrying ERR_NONE replaces the stored
    // error and thereby clears it.
    if (board == SerialComm::SCM_BOARD_ACTIVE_COMP && model.hasActiveCompensation())
        activeCompCriticalError = err;
    else if (board == SerialComm::SCM_BOARD_ACTIVE_BURDEN && model.hasActiveBurden())
        activeBurdenCriticalError = err;
    updateRampDown(status);
}

ErrorCodeString ConsoleBoards::criticalError(YarloStatus& status, const YarloModel& model)
{
    static const QMap<qint32, QString> messages{
        {ERR_ACTIVE_COMP_CLIP_PLUS_ERR, QStringLiteral("ActiveComp board is clipping (plus). Ramp down and turn off current!")},
        {ERR_ACTIVE_COMP_CLIP_MINUS_ERR, QStringLiteral("ActiveComp board is clipping (minus). Ramp down and turn off current!")},
        {ERR_ACTIVE_COMP_MAIN_AMP_ERR,
         QStringLiteral("ActiveComp board main amplfier encounters an error. Ramp down and turn off current!")},
        {ERR_ACTIVE_COMP_SEC_AMP_ERR,
         QStringLiteral("ActiveComp board secondary amplfier encounters an error. Ramp down and turn off current!")},
        {ERR_ACTIVE_COMP_OVERHEAT_ERR, QStringLiteral("ActiveComp board is overheating. Ramp down and turn off current!")},
        {ERR_ACTIVE_COMP_SENSEV_LOW_ERR, QStringLiteral("ActiveComp board sense voltage is open. Ramp down and turn off current!")},
    };
    ErrorCodeString result;
    // Only the compensation error is shown and forgotten here; a stored burden error keeps the
    // ramp-down flag set until takeCriticalError() replaces it. A compensation code without a
    // message is not returned but still demands the ramp-down.
    if (model.hasActiveCompensation() && activeCompCriticalError.errorCode != ERR_NONE) {
        if (status.boraltLive.rmsRef <= model.zeroPointRms())
            activeCompCriticalError = ErrorCodeString();
        else if (messages.contains(activeCompCriticalError.errorCode))
            result = ErrorCodeString(activeCompCriticalError.errorCode, messages.value(activeCompCriticalError.errorCode));
    }
    // Must follow the possible clearing above, so that the flag drops on the same comparison.
    updateRampDown(status);
    return result;
}

bool ConsoleBoards::timedOut(SerialComm::SCM_BOARD board, YarloStatus& status)
{
    const QString name = boardName(board);
    // A board already listed is not counted again, so true is returned once per disconnection.
    if (status.disconnectedBoards.contains(name))
        return false;
    // A missing entry starts at 0: time-outs 1 to 3 return false and the fourth disconnects the
    // board.
    if (++timeOuts[board] <= 3)
        return false;
    status.disconnectedBoards.append(name);
    return true;
}

bool ConsoleBoards::takeStatus(const SerialCommActiveCompStatus& board, YarloStatus& status,
                               YarloFixedConfig& fixedConfig)
{
    status.activeCompStatus = board.status;
    status.disconnectedBoards.removeAll(activeCompName);
    // Forgetting the count means that only time-outs without a status in between add up.
    timeOuts.remove(SerialComm::SCM_BOARD_ACTIVE_COMP);
    const SerialMcDeviceInfo info(activeCompAddress, board.devData, board.runningAppInfo);
    // The stored identity is overwritten only when it differs, so true tells the caller that the
    // fixed configuration was modified.
    if (info == fixedConfig.activeCompDevInfo)
        return false;
    fixedConfig.activeCompDevInfo = info;
    return true;
}

bool ConsoleBoards::takeStatus(const SerialCommActiveBurdenStatus& board, YarloStatus& status,
                               YarloFixedConfig& fixedConfig)
{
    status.activeBurdenStatus = board.status;
    status.disconnectedBoards.removeAll(activeBurdenName);
    timeOuts.remove(SerialComm::SCM_BOARD_ACTIVE_BURDEN);
    const SerialMcDeviceInfo info(activeBurdenAddress, board.devData, board.runningAppInfo);
    if (info == fixedConfig.activeBurdenDevInfo)
        return false;
    fixedConfig.activeBurdenDevInfo = info;
    return true;
}
