#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "workers/SerialComm.h"

#include <QMap>

// The console's boards on the serial bus: the active compensation and the
// active burden, their critical errors, their time-outs until a board counts
// as disconnected, and their identities in the fixed configuration.
class ConsoleBoards
{
public:
    static QString boardName(SerialComm::SCM_BOARD board);

    // A critical error of a board the model has.
    void takeCriticalError(const ErrorCodeString& error, SerialComm::SCM_BOARD board, const YarloModel& model,
                           YarloStatus& status);
    // The critical error to show on this comparison: the compensation's,
    // forgotten once the reference current is down to zero.
    ErrorCodeString criticalError(YarloStatus& status, const YarloModel& model);
    // A time-out of a board: true when this one makes it disconnected.
    bool timedOut(SerialComm::SCM_BOARD board, YarloStatus& status);
    // A board's status: it is connected again. True when its identity changed.
    bool takeStatus(const SerialCommActiveCompStatus& board, YarloStatus& status, YarloFixedConfig& fixedConfig);
    bool takeStatus(const SerialCommActiveBurdenStatus& board, YarloStatus& status, YarloFixedConfig& fixedConfig);

private:
    void updateRampDown(YarloStatus& status) const;

    ErrorCodeString activeCompCriticalError;
    ErrorCodeString activeBurdenCriticalError;
    QMap<SerialComm::SCM_BOARD, qint32> timeOuts;
};
