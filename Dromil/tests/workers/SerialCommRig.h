#pragma once

#include "workers/SerialComm.h"
#include "helpers/AwaitedAnswer.h"
#include "helpers/WorkerRequester.h"

#include "Linux/drivers/serial/BppFrame.h"
#include "Sim/I_SimMcCommandSet.h"
#include "Sim/SimClock.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBus.h"

#include "helpers/DebianPython.h"
#include "helpers/ScratchRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

// The GFCI board as the tests script it: it keeps what it is told and
// reports its status; the injected fault current is the set current scaled
// by the true over the told line voltage and by (1 + gainError), and the
// charger trips (the current stops) once it reaches tripAmps.
class ScriptedGfciCommands : public I_SimMcCommandSet
{
public:
    bool handles(quint8 cmd0) const override { return cmd0 >= GFCI_GET_STATUS && cmd0 <= GFCI_SET_VEHICLE_CHARGE_PERMISSION; }

    SimMcAnswer execute(const BppFrame& request, SimMcBoardState&) override
    {
        QMutexLocker locker(&mutex);
        const bool on = request.cmd1 != 0;
        switch (request.cmd0) {
        case GFCI_GET_STATUS: return SimMcAnswer::withReply(status.toWire());
        case GFCI_SET_CP_PROX_INFO: status.targetProx.fromWire(request.body); break;
        case GFCI_SET_DORNEL_POWER_ENABLE: status.dornelEnabled = on; break;
        case GFCI_SET_ACTUATOR_LOCKED: {
            const bool locked = !request.body.isEmpty() && request.body.at(0) != 0;
            (request.cmd1 == GFCI_ACTUATOR_CCS1 ? status.ccs1Locked
             : request.cmd1 == GFCI_ACTUATOR_CCS2 ? status.ccs2Locked : status.teslaLocked) = locked;
            break;
        }
        case GFCI_SET_GROUND_FAULT_TEST:
            status.targetGf.fromWire(request.body);
            inject();
            break;
        case GFCI_SET_CAN_RELAY_ENABLE: status.canRlyEnabled = on; break;
        case GFCI_SET_MODE: status.gfciMode = request.cmd1; break;
        case GFCI_SET_TESLA_AC_ENABLE: status.teslaAcEnabled = on; break;
        case GFCI_SET_BYPASS_CP_DIODE: status.diodeBypassEnabled = on; break;
        default: break;
        }
        return SimMcAnswer::ok();
    }

    void setCharger(double lineVolts, double gainError, double tripAmps, bool injects = true)
    {
        QMutexLocker locker(&mutex);
        line = lineVolts;
        gain = gainError;
        trip = tripAmps;
        injecting = injects;
    }
    bool hasTripped() const
    {
        QMutexLocker locker(&mutex);
        return tripped;
    }

private:
    void inject()
    {
        const GfciGroundFaultParams& told = status.targetGf;
        double amps = 0;
        if (told.isEnabled && injecting && !tripped && told.voltage > 0)
            amps = double(told.current) * line / double(told.voltage) * (1 + gain);
        // A microampere below the rating still trips: the rating is 12 mA, the
        // steps are single-precision.
        if (trip > 0 && amps >= trip - 1e-6) {
            tripped = true;
            amps = 0;
        }
        status.measuredGfAmps = float(amps);
    }

    mutable QMutex mutex;
    GfciStatus status;
    double line = 0;
    double gain = 0;
    double trip = 0;
    bool injecting = true;
    bool tripped = false;
};

// The MITM cable: its status with three temperatures, and what it is told.
class ScriptedMitmCommands : public I_SimMcCommandSet
{
public:
    bool handles(quint8 cmd0) const override { return cmd0 >= MITM_GET_STATUS && cmd0 <= MITM_ENABLE_SIM_BTN; }
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState&) override
    {
        QMutexLocker locker(&mutex);
        if (request.cmd0 == MITM_GET_STATUS) {
            MitmStatus status;
            status.btnSimEnabled = button;
            status.tempSensors[0] = 31.5f;
            return SimMcAnswer::withReply(status.toWire());
        }
        if (request.cmd0 == MITM_ENABLE_SIM_BTN)
            button = request.cmd1 != 0;
        return SimMcAnswer::ok();
    }

private:
    QMutex mutex;
    bool button = false;
};

// A Dornel7 load box as far as identification and monitoring need it: its
// status (idle unless a test says otherwise) and its way back to idle.
class ScriptedDornel7Commands : public I_SimMcCommandSet
{
public:
    bool handles(quint8 cmd0) const override { return cmd0 == DORNEL7_GET_STATUS || cmd0 == DORNEL7_GOTO_MODE_IDLE; }
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState&) override
    {
        QMutexLocker locker(&mutex);
        if (request.cmd0 == DORNEL7_GOTO_MODE_IDLE) {
            status.dornel7Mode = DORNEL7_MODE_IDLE;
            return SimMcAnswer::ok();
        }
        return SimMcAnswer::withReply(status.toWire());
    }

private:
    QMutex mutex;
    Dornel7Status status;
};

using ScmRequester = WorkerRequester;

// The serial peripheral worker in its own thread on a real pty at 921600
// baud, with the GFCI board (16) and optionally the MITM cable (32) and a
// Dornel7 load box (18) on the simulated line. The tests tick the worker themselves on a virtual clock.
class SerialCommRig
{
public:
    struct Board
    {
        QString bootLoader;
        QString mainApp;
        Version rev;
        QString partNumber;
    };

    explicit SerialCommRig(const Board& gfciBoard, const Board* mitmBoard = nullptr,
                           const Board* dornel7Board = nullptr)
        : bus(new SimMcBus(QStringLiteral("/dev/ttymxc1"), PeripheralBusClient::baud))
    {
        gfci = bus->addBoard(boardState(GFCI::address, gfciBoard));
        auto commands = std::make_unique<ScriptedGfciCommands>();
        gfciModel = commands.get();
        gfci->addCommandSet(std::move(commands));
        if (mitmBoard) {
            mitm = bus->addBoard(boardState(MITM::address, *mitmBoard));
            mitm->addCommandSet(std::make_unique<ScriptedMitmCommands>());
        }
        if (dornel7Board) {
            dornel7 = bus->addBoard(boardState(Dornel7::address, *dornel7Board));
            dornel7->addCommandSet(std::make_unique<ScriptedDornel7Commands>());
        }
        bus->startWorker(true);
        SerialComm::Timings timings;
        timings.tickMs = 0;
        timings.jumpSettleMs = 0;
        timings.timeoutScale = 10; // a loaded host (sanitizers, parallel tests) may pause the line
        timings.clock = clock;
        scm = new SerialComm(timings);
        requester.connectTo(scm);
        started = bus->isReady() && scm->startWorker(true).errorCode == 0;
    }
    ~SerialCommRig()
    {
        ThreadedWorker::destroyAndWait(scm);
        ThreadedWorker::destroyAndWait(bus);
    }
    SerialCommRig(const SerialCommRig&) = delete;
    SerialCommRig& operator=(const SerialCommRig&) = delete;

    static SimMcBoardState boardState(quint8 address, const Board& board)
    {
        SimMcBoardState state(address);
        const QByteArray image(int(state.pageSize()), '\x5A');
        state.install(SimMcBoardState::Bootloader, McSwRevName(board.bootLoader.toLatin1().constData(), board.rev), image);
        state.install(SimMcBoardState::MainApp, McSwRevName(board.mainApp.toLatin1().constData(), board.rev), image);
        state.setRunning(SimMcBoardState::MainApp);
        if (!board.partNumber.isEmpty())
            state.setPartNumber(PartNumber(board.partNumber));
        return state;
    }

    // Runs on the worker's thread and waits for it.
    void onWorker(const std::function<void()>& job) { QMetaObject::invokeMethod(scm, job, Qt::BlockingQueuedConnection); }

    void tick(int n = 1, qint64 advanceMs = 200)
    {
        for (int i = 0; i < n; ++i) {
            clock->advance(advanceMs);
            onWorker([this] { scm->processStateMachine(); });
        }
    }
    SerialComGfciStatus gfciRecord()
    {
        SerialComGfciStatus record;
        onWorker([&] { record = scm->gfciRecord(); });
        return record;
    }
    SerialComPerifStatus perifRecord()
    {
        SerialComPerifStatus record;
        onWorker([&] { record = scm->perifRecord(); });
        return record;
    }
    void configure(const QString& mainBoardPN, const QString& deviceSerial)
    {
        DromilConfig config;
        config.mainBoardPN = PartNumber(mainBoardPN);
        DromilFixedConfig fixedConfig;
        fixedConfig.deviceSerial = deviceSerial;
        onWorker([&] { scm->configChanged(config, fixedConfig); });
    }
    void setLineVoltage(double volts)
    {
        MetTdResults results;
        results.chanAvg.resize(8);
        results.chanAvg[0].acRms = volts;
        onWorker([&] { scm->newTdMeasurement(results); });
    }

    // A request answered through its callback; a failure to answer is 999.
    ErrorCodeString ask(const std::function<void(SerialComm&, const eLambda&)>& call)
    {
        const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(999, QStringLiteral("no answer")));
        SerialComm* worker = scm;
        requester.request([worker, call, callback = answer.callback()] { call(*worker, callback); });
        answer.wait();
        return answer.value();
    }

    // The requests a board received with that command.
    static QVector<BppFrame> requests(const SimMcBoard* board, quint8 cmd0)
    {
        QVector<BppFrame> found;
        for (const BppFrame& frame : board->requests()) {
            if (frame.cmd0 == cmd0)
                found.append(frame);
        }
        return found;
    }

    ScratchRoot root; // first: outlives the line and the worker
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    SimMcBus* bus;
    SimMcBoard* gfci = nullptr;
    SimMcBoard* mitm = nullptr;
    SimMcBoard* dornel7 = nullptr;
    ScriptedGfciCommands* gfciModel = nullptr;
    SerialComm* scm = nullptr;
    ScmRequester requester;
    bool started = false;
};

// The frames the host sent, read by an independent parser that checks each
// CRC with crcmod: [address, cmd0, cmd1, body hex, CRC right] per frame.
inline QJsonArray framesCheckedByPython(const QByteArray& hostBytes)
{
    QProcess python;
    python.start(debianPython(), {QStringLiteral("-c"), QStringLiteral(R"PY(
import json, sys, crcmod.predefined
crc = crcmod.predefined.mkCrcFun("crc-ccitt-false")
data = bytes.fromhex(sys.stdin.read().strip())
frames, i = [], 0
while i + 9 <= len(data):
    if data[i] != 2:
        i += 1
        continue
    addr, cmd0, cmd1 = data[i + 1], data[i + 2], data[i + 3]
    length = int.from_bytes(data[i + 4:i + 6], "big")
    body = data[i + 6:i + 6 + length]
    sent = int.from_bytes(data[i + 6 + length:i + 8 + length], "big")
    frames.append([addr, cmd0, cmd1, body.hex(), sent == crc(body) and data[i + 8 + length] == 3])
    i += 9 + length
print(json.dumps(frames))
)PY")});
    if (!python.waitForStarted())
        return {};
    python.write(hostBytes.toHex() + '\n');
    python.closeWriteChannel();
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}
