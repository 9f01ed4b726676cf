#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"
#include "Projects/Yarlo/SerialCommActiveCompStatus.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <QMetaType>

#include <functional>

// The console's serial worker: the internal board bus (active compensation
// and active burden boards) and the results printout line. It has no timer
// of its own; the core's broadcasts drive it.
//
// So far only its face to the core and the window exists: the boards are not
// looked for and nothing is printed; requests that need the bus or the
// printer are answered with ERR_SERIAL_PORT_NOT_FOUND.
class SerialComm : public ThreadedWorker
{
    Q_OBJECT

public:
    enum SCM_BOARD : qint32 {
        SCM_UNKNOWN_BOARD = -1,
        SCM_BOARD_ACTIVE_COMP = 0,
        SCM_BOARD_ACTIVE_BURDEN = 1,
        SCM_BOARD_COUNT = 2,
    };
    Q_ENUM(SCM_BOARD)

    // The single worker, made on first call.
    static SerialComm* getInstance();

    SerialComm();
    ~SerialComm() override;

signals:
    void scmError(const ErrorCodeString& err, SerialComm::SCM_BOARD board);
    void criticalBoardError(const ErrorCodeString& err, SerialComm::SCM_BOARD board);
    void newBoardStatus(const SerialCommActiveCompStatus& status);
    void newBoardStatus(const SerialCommActiveBurdenStatus& status);

public slots:
    void onSystemStatusChange(const YarloStatus& status);
    void onPrefsUpdated(const YarloPreferences& prefs);
    void onConfigsUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig);
    void sendResultsData(const YarloBoralt& yarloBoraltAvg, const eLambda& retLambda);
    void aCompGetADC1Buffer(ACTIVE_COMP_ADC1 chan, const ActiveCompAdcResultsBufferLambda& retLambda);

protected:
    void _initialize() override;

private:
    static SerialComm* instance;

    YarloStatus status;
    YarloPreferences prefs;
    YarloConfig config;
    YarloFixedConfig fixedConfig;
};

Q_DECLARE_METATYPE(SerialComm::SCM_BOARD)
