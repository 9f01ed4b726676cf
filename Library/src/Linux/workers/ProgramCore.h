#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/WaitingCalls.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/workers/PromptingWorker.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class DatabaseHandle;
class I_FpgaController;
class I_JsonClient;

// What every program's core shares: its start as a table of steps (the
// shared ones made here, the program's own beside them), the errors the
// start leaves, the one answer to a request, and the busy refusal of a
// request that needs the idle mode. A program fills in its steps, its modes
// and its hardware.
class ProgramCore : public PromptingWorker
{
    Q_OBJECT

public:
    // One step of the start. A step that stops ends the start: a reboot is due.
    enum StepOutcome { NextStep, StopStart };
    struct StartStep
    {
        QString name;
        std::function<StepOutcome()> run;
    };

    // Read from the core's thread (tests read them after joining it).
    const QVector<ErrorCodeString>& initializationErrors() const { return initErrors; }
    // A step that always goes on to the next; a program's own steps may be
    // made beside its core.
    static StartStep step(const QString& name, std::function<void()> run);

    // The sender's signal runs the core's slot when the core next acts (a
    // result, a queued call, its watchdog) instead of waking it for each
    // emission; for readings that come more often than the core ticks.
    template <class Sender, class Emitter, class... SignalArgs, class Core, class... SlotArgs>
    void takeWhenActing(const Sender* sender, void (Emitter::*signal)(SignalArgs...), void (Core::*slot)(SlotArgs...))
    {
        Core* core = static_cast<Core*>(this);
        std::shared_ptr<WaitingCalls> calls = waitingCalls;
        connect(
            static_cast<const Emitter*>(sender), signal, this,
            [core, calls, slot](SignalArgs... args) {
                if (calls->post([core, slot, args...] { (core->*slot)(args...); }))
                    QMetaObject::invokeMethod(core, [] {}, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

signals:
    // A JSON connection was made, in the connections' thread: the window
    // adds its own rows with a direct connection.
    void jsonClientMade(I_JsonClient* client);

protected:
    ProgramCore(const QString& name, const QMap<qint32, QString>& waitStateNames, QObject* parent = nullptr);

    // The program's start, in order; asked for once, when the core's thread starts.
    virtual QVector<StartStep> startSteps() = 0;
    // The instrument's reboot: the notice, then the reboot after its delay.
    virtual void startLinuxRebootProcess() = 0;
    // The mode in which settings may change.
    virtual bool isIdle() const = 0;

    // The core's thread on the instrument's core 1 (ProcessorPlacement).
    static StartStep processorStep();
    // The marker a reboot request left: the reboot goes on and nothing else starts.
    StartStep rebootMarkerStep();
    // The companion core loaded with its shared memory cleared.
    StartStep companionCoreStep(const QString& image, quint32 clearBytes, std::shared_ptr<I_Clock> clock);
    // An outdated FPGA image written again, announced first.
    StartStep fpgaCheckStep(I_FpgaController& fpga, std::function<void()> announce);
    // The window's back-tab key and a lock a dead process left on the boards' port.
    static StartStep keyMapStep();
    static StartStep staleLockStep(const QString& lockFile);
    // The database opened, checked and archived (archiveFolder a system
    // path); left out while wanted() says no.
    StartStep databaseStep(DatabaseHandle& db, const QString& archiveFolder, std::function<bool()> wanted = {});

    // Kept for the first notice and for the refusals until the next start.
    void keepInitError(const ErrorCodeString& error);
    bool hasInitError(qint32 errorCode) const;
    // The first start error after the program's text; none without one.
    ErrorCodeString initErrorRefusal(const QString& text) const;
    // ERR_BUSY with the program's text unless the core is idle.
    ErrorCodeString busyRefusal(const QString& text) const;
    void answer(const ErrorCodeString& result, const eLambda& retLambda) const;
    // Answers a refusal and says so; an empty one is left to the caller.
    bool refused(const ErrorCodeString& refusal, const eLambda& retLambda) const;

    // The step each mode takes on a tick, by the mode's value.
    void addMode(qint32 mode, std::function<void()> handler);
    // False for a mode without a handler.
    bool runMode(qint32 mode) const;

    QVector<ErrorCodeString> initErrors;
    // The step of the mode in progress; 0 when a mode is entered.
    qint32 subState = 0;

    // Runs the start's table.
    void _initialize() override;

    // Takes what the engines left for the core without waking its thread
    // (LatestRecord); asked before every queued call the core handles, and
    // by a program's own tick that a timer starts.
    virtual void takeWaitingResults() {}
    // The calls waiting (takeWhenActing), then takeWaitingResults(): a
    // program's tick starts with it.
    void takeWaiting();
    bool event(QEvent* event) override;

private:
    std::shared_ptr<WaitingCalls> waitingCalls;
    QMap<qint32, std::function<void()>> modes;
};
