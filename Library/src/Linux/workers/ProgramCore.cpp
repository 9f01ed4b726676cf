/*
 * Runs a program's start from a table of steps and gives its request handlers their refusals. The
 * step makers only wrap work, which runs when _initialize() walks the table in order. Errors pass
 * through keepInitError() into initErrors and do not end the start; only a step returning
 * StopStart does. Later, initErrorRefusal() and busyRefusal() build a refusal, and refused() sends
 * it to the requester. Between requests, event() drains the waiting calls and results before each
 * queued call, and runMode() looks up the handler stored for a mode.
 */
#include "Linux/workers/ProgramCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DatabaseStart.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/ProcessorPlacement.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/workers/CoreStartSteps.h"

#include <QDebug>
#include <QEvent>

#include <algorithm>

ProgramCore::ProgramCore(const QString& name, const QMap<qint32, QString>& waitStateNames, QObject* parent)
    : PromptingWorker(name, waitStateNames, parent), waitingCalls(std::make_shared<WaitingCalls>(SteadyClock::shared()))
{
}

void ProgramCore::_initialize()
{
    for (const StartStep& next : startSteps()) {
        if (next.run() == StopStart) {
            qInfo().noquote() << Q_FUNC_INFO << "Start ended at" << next.name;
            return;
        }
    }
    qInfo() << "Core initialized";
}

bool ProgramCore::event(QEvent* event)
{
    // A queued call (a result, a request): not the events a parent gets
    // while its children go, which may come as the core itself goes.
    if (event->type() == QEvent::MetaCall)
        takeWaiting();
    // Runs after the waiting work, so the queued slot sees the effects of the signals posted
    // before it.
    return PromptingWorker::event(event);
}

void ProgramCore::takeWaiting()
{
    // Posted calls go first, so takeWaitingResults() already finds their changes in the core's
    // members.
    waitingCalls->runAll();
    takeWaitingResults();
}

ProgramCore::StartStep ProgramCore::step(const QString& name, std::function<void()> run)
{
    // The outcome is fixed: work that fails can leave an error but cannot hold back the steps
    // after it.
    return {name, [run = std::move(run)] {
                run();
                return NextStep;
            }};
}

ProgramCore::StartStep ProgramCore::processorStep()
{
    return step(QStringLiteral("processor"), [] { ProcessorPlacement::place(1); });
}

ProgramCore::StartStep ProgramCore::rebootMarkerStep()
{
    // Its place in the table matters: steps listed before it have already run when the marker is
    // found, those after it never do.
    return {QStringLiteral("reboot marker"), [this] {
                if (!CoreStartSteps::rebootMarkerPresent())
                    return NextStep;
                startLinuxRebootProcess();
                return StopStart;
            }};
}

ProgramCore::StartStep ProgramCore::companionCoreStep(const QString& image, quint32 clearBytes,
                                                      std::shared_ptr<I_Clock> clock)
{
    return step(QStringLiteral("companion core"),
                [this, image, clearBytes, clock] { keepInitError(CoreStartSteps::loadCompanionCore(image, clearBytes, clock)); });
}

ProgramCore::StartStep ProgramCore::fpgaCheckStep(I_FpgaController& fpga, std::function<void()> announce)
{
    // The controller is held by reference and used only when the step runs, so it must outlive the
    // table.
    return step(QStringLiteral("FPGA"), [this, &fpga, announce = std::move(announce)] {
        keepInitError(CoreStartSteps::reprogramIfOutdated(fpga, announce));
    });
}

ProgramCore::StartStep ProgramCore::keyMapStep()
{
    return step(QStringLiteral("key map"), [] {
        ComplexSystemCommand::execute(QStringLiteral("xmodmap"), {QStringLiteral("-e"), QStringLiteral("keycode 95 = BackTab")});
    });
}

ProgramCore::StartStep ProgramCore::staleLockStep(const QString& lockFile)
{
    return step(QStringLiteral("port lock"), [lockFile] { CoreStartSteps::removeStaleLock(lockFile); });
}

ProgramCore::StartStep ProgramCore::databaseStep(DatabaseHandle& db, const QString& archiveFolder,
                                                 std::function<bool()> wanted)
{
    return step(QStringLiteral("database"), [this, &db, archiveFolder, wanted = std::move(wanted)] {
        // Asked when the step runs, not when the table is built, so earlier steps can still change
        // the answer. An empty function counts as yes.
        if (wanted && !wanted())
            return;
        for (const ErrorCodeString& error : DatabaseStart::prepare(db, db, RootPath::resolve(archiveFolder)))
            keepInitError(error);
    });
}

void ProgramCore::keepInitError(const ErrorCodeString& error)
{
    // Successes are dropped here, because initErrorRefusal() takes a non-empty list to mean that
    // the start failed.
    if (error.errorCode != ERR_NONE)
        initErrors << error;
}

bool ProgramCore::hasInitError(qint32 errorCode) const
{
    return std::any_of(initErrors.begin(), initErrors.end(),
                       [errorCode](const ErrorCodeString& e) { return e.errorCode == errorCode; });
}

ErrorCodeString ProgramCore::initErrorRefusal(const QString& text) const
{
    if (initErrors.isEmpty())
        return ErrorCodeString();
    // The requester gets ERR_INTERNAL whatever code the start error had. No separator is added, so
    // the text must end with its own.
    return ErrorCodeString(ERR_INTERNAL, text + initErrors.first().toString());
}

ErrorCodeString ProgramCore::busyRefusal(const QString& text) const
{
    return isIdle() ? ErrorCodeString() : ErrorCodeString(ERR_BUSY, text);
}

void ProgramCore::answer(const ErrorCodeString& result, const eLambda& retLambda) const
{
    callReturnLambda(result, retLambda);
}

// Lets a handler leave early with one test on a refusal. After true the callback has been answered
// and must not be answered again; after false the caller still owes the answer.
bool ProgramCore::refused(const ErrorCodeString& refusal, const eLambda& retLambda) const
{
    if (refusal.errorCode == ERR_NONE)
        return false;
    answer(refusal, retLambda);
    return true;
}

void ProgramCore::addMode(qint32 mode, std::function<void()> handler)
{
    // A second handler for the same mode replaces the first.
    modes.insert(mode, std::move(handler));
}

bool ProgramCore::runMode(qint32 mode) const
{
    const auto handler = modes.constFind(mode);
    if (handler == modes.constEnd())
        return false;
    (*handler)();
    return true;
}
