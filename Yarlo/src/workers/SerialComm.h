#pragma once

#include "Common/drivers/SoleInstance.h"
#include "Linux/workers/SerialBusWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCompStatus.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"
#include "Projects/Yarlo/SerialCommActiveCompStatus.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "drivers/ActiveCompSwitch.h"

#include <QMap>
#include <QMetaType>

#include <functional>

class McController;
class SerialPort;

// The console's serial worker: owns the internal board bus ("/dev/ttymxc0",
// 230400 baud, half duplex) with its optional active compensation and active
// burden boards, and the results printer line ("ttymxc1", 1200 baud). It has
// no timer: each status broadcast of the core advances one board's state
// machine in a rotation of three (find the board, bring its firmware to the
// console's images, then poll it), switches compensation from the live
// reference and feeds the burden board the console's burden readings. It
// reports to the core only through its signals.
class SerialComm : public SerialBusWorker, public SoleInstance<SerialComm>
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

    // Waits between a board's steps; the instrument's boards need them, tests
    // and benchmarks shorten them.
    struct Timings
    {
        qint32 resetSettleMs = 1000; // after the reset that ends the firmware step
        qint32 jumpSettleMs = 1000;  // after each jump between boot loader and application
        qint32 timeoutScale = 1;     // stretches every exchange's time-out (a loaded simulation host)
    };

    static constexpr const char* printerPortName = "ttymxc1";
    static constexpr qint32 printerBaud = 1200;

    explicit SerialComm(QObject* parent = nullptr);
    explicit SerialComm(const Timings& timings, QObject* parent = nullptr);
    ~SerialComm() override;

    // Read on the worker's own thread only (or before it is started).
    SerialCommActiveCompStatus activeCompRecord() const { return scmACompStatus; }
    SerialCommActiveBurdenStatus activeBurdenRecord() const { return scmABurdenStatus; }
    bool hasController(SCM_BOARD board) const { return boardCtlrs.contains(board); }

    // What the burden board is told after a broadcast.
    static ActiveBurdenCompStatus comparatorStatus(const YarloStatus& status, const YarloPreferences& prefs,
                                                   const YarloFixedConfig& fixedConfig);
    // "ActiveComp" or "ActiveBurden".
    static QString getBoardName(SCM_BOARD board);

public slots:
    void onSystemStatusChange(const YarloStatus& nStatus);
    void onPrefsUpdated(const YarloPreferences& nPrefs);
    void onConfigsUpdated(const YarloConfig& nConfig, const YarloFixedConfig& nFixedConfig);

    void activeBurdenSetTargetBurdenIndex(quint8 index);
    void activeBurdenDisableAL6Rly(bool value);
    void activeBurdenSetInductorIndex(quint16 index);
    void activeBurdenSetResistorIndex(quint32 index);
    void activeBurdenStartInductorCalTest();
    void activeBurdenStartResistorCalTest();
    void activeBurdenGetResults();

    void aCompGetADC1Buffer(ACTIVE_COMP_ADC1 chan, const ActiveCompAdcResultsBufferLambda& retLambda);
    void sendResultsData(const YarloBoralt& yarloBoraltAvg, const eLambda& retLambda);
    void setMcDeviceSerialPartNumber(quint8 address, const PartNumber& partNumber, const SerialNumber& serialNumber,
                                     const eLambda& retLambda);

signals:
    void scmError(const ErrorCodeString& err, SerialComm::SCM_BOARD board);
    void criticalBoardError(const ErrorCodeString& err, SerialComm::SCM_BOARD board);
    void newBoardStatus(const SerialCommActiveCompStatus& scmStatus);
    void newBoardStatus(const SerialCommActiveBurdenStatus& scmStatus);

protected:
    void _initialize() override;

private:
    void openPrinterLine();
    bool createBoardSerialPortIfNeeded();
    McController* makeController(SCM_BOARD board);

    void processActiveCompStateMachine();
    void processActiveBurdenStateMachine();
    void controlCompensation();
    void sendComparatorStatus();
    ErrorCodeString getLastErrFromActiveComp();

    // The three steps, written once for both boards; each gives whether the
    // machine may stay on its way (false: back to scanning).
    template <typename Controller, typename Record>
    bool processScanningState(Controller* controller, Record& record, SCM_BOARD board);
    template <typename Controller, typename Record>
    bool processFWUpdateState(Controller* controller, Record& record, SCM_BOARD board);
    template <typename Controller, typename Record>
    bool processStatDiscoveryState(Controller* controller, Record& record, SCM_BOARD board);
    // The board's controller when it is of the right kind; logs a wrong one once.
    template <typename Controller>
    Controller* controllerOf(SCM_BOARD board);

    const Timings timings;
    YarloStatus status;
    YarloPreferences prefs;
    YarloConfig config;
    YarloFixedConfig fixedConfig;
    SerialCommActiveCompStatus scmACompStatus;
    SerialCommActiveBurdenStatus scmABurdenStatus;
    McController* rs232ResultsController;
    QMap<SCM_BOARD, McController*> boardCtlrs;
    QMap<SCM_BOARD, qint32> stateErrCntr;
    qint32 cntr = 0;
    ActiveCompSwitch compSwitch;
    bool errLogged[SCM_BOARD_COUNT] = {false, false};
};

Q_DECLARE_METATYPE(SerialComm::SCM_BOARD)
