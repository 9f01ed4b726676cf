/*
 * Carries the calls that the sequence engine and the meter procedures make on their bench over to
 * the shared status, the operator prompt and the hooks. The constructor builds both on this object
 * and adds the procedures' table to the engine before it returns. Skips and cancels are first put
 * to the refusal rules, and the engine's leave rule tries drive mode and falls back to idle.
 * Replies to prompts come back through promptAnswered, which can cancel the run or write notes
 * into the sockets' results.
 */
#include "workers/PazzikTestBench.h"

#include "workers/GeneratorSetupRules.h"
#include "workers/PazzikProcedureTable.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"

#include <QCoreApplication>
#include <QDebug>

using S = PazzikStatus;

namespace pazzikTestBenchText {
QString benchText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}
}
using namespace pazzikTestBenchText;

// The hooks parameter has been moved from by the time records is built, so this->hooks is spelled
// out: the plain name would mean the emptied parameter. Members are initialised in the order the
// class declares them, so hooks must stay declared before records, and records before engine. The
// rules and the engine hold this object's address, so the bench must stay where it was built.
PazzikTestBench::PazzikTestBench(PazzikStatus& status, const PazzikConfig& config,
                                 const PazzikFixedConfig& fixedConfig, const PazzikPreferences& prefs,
                                 const GeneratorSetupRules& rules, const SequenceEntryRules& entryRules,
                                 OperatorPrompt& prompt, Hooks hooks)
    : status(status), config(config), fixedConfig(fixedConfig), prefs(prefs), rules(rules), entryRules(entryRules),
      prompt(prompt), hooks(std::move(hooks)),
      records(status, config, fixedConfig, prefs, entryRules, this->hooks.pendingErrors, this->hooks.now),
      procedures(*this), engine(*this, records, boardRules())
{
    PazzikProcedureTable::addTo(engine, procedures);
}

SequenceEngine::Rules PazzikTestBench::boardRules()
{
    SequenceEngine::Rules board;
    // Both refusals are worked out when a skip or cancel is requested, not here, so they follow
    // the mode and the fixed configuration of that moment.
    board.skipRefusal = [this] { return refusal("Ludran3 cannot skip tests", "Socketless units don't run sequence tests"); };
    board.cancelRefusal = [this] {
        return refusal("Ludran3 cannot cancel sequences", "Socketless units cannot cancel sequences");
    };
    board.beepEveryTest = true;
    board.pauseBetweenTests = false;
    board.endReason = ErrorCodeString(ERR_UNKNOWN, QStringLiteral("Unknown"));
    board.leave = [this] { return leaveInDrive(); };
    board.saveAtEnd = true;
    return board;
}

// The first match wins: a Ludran3 with 0 expected sockets gets the generator text, and the mode
// counts only for a unit that passes both hardware checks. A default ErrorCodeString lets the
// request through.
ErrorCodeString PazzikTestBench::refusal(const char* generatorUnitText, const char* socketlessText) const
{
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        return ErrorCodeString(ERR_INTERNAL, benchText(generatorUnitText));
    if (fixedConfig.numExpectedSockets == 0)
        return ErrorCodeString(ERR_INTERNAL, benchText(socketlessText));
    if (status.operatingMode != S::PZ_MODE_SEQUENCE)
        return ErrorCodeString(ERR_BAD_DATA, benchText("Not in sequence mode"));
    return ErrorCodeString();
}

// The drive entry decides: a refusal (too hot, a pending error) leaves the
// unit idle with the generator going off and the refusal shown, never
// driving the load of the cancelled test.
ErrorCodeString PazzikTestBench::leaveInDrive()
{
    const QString cr = QStringLiteral("CR");
    // Set before the check, so a check that reads the mode from the status finds drive and not the
    // sequence being left. A refusal replaces it through gotoIdle.
    status.operatingMode = S::PZ_MODE_DRIVE;
    const ErrorCodeString refused = hooks.checkDrive(cr, WfgSetup(), status.activeService);
    if (refused.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << refused.toString();
        // Idle is entered before the prompt opens, so the refusal is the last thing put up for the
        // operator.
        hooks.gotoIdle();
        setPrompt(S::PZ_WAIT_ERROR_MSG, refused.errorString);
        return refused;
    }
    hooks.gotoDrive(cr, WfgSetup(), status.activeService);
    // promptAnswered recognises this prompt by its exact text, so the two literals must stay equal
    // and untranslated; otherwise the operator's notes would not be stored.
    if (prefs.captureTestNotes)
        setPrompt(S::PZ_WAIT_FOR_STRING_REPLY, QStringLiteral("Enter the Post test notes."));
    return ErrorCodeString();
}

ErrorCodeString PazzikTestBench::meterReadingsConfirmed(const std::array<double, 6>& readings)
{
    return procedures.meterReadingsConfirmed(readings);
}

void PazzikTestBench::powerOn(const QString& setupName, const WfgSetup& setup, bool resetMetrology, bool corrections)
{
    hooks.powerOn(setupName, setup, resetMetrology, corrections);
}

void PazzikTestBench::acquire(qint32 pulses, qint32 seconds, bool start, const WfgSetup& setup, const eLambda& done)
{
    hooks.acquire(pulses, seconds, start, setup, done);
}

void PazzikTestBench::stopAcquire()
{
    hooks.stopAcquire();
}

double PazzikTestBench::expectedFdsPerSecond(const WfgSetup& setup) const
{
    return hooks.fdsPerSecond(setup);
}

// The rate for the setup of the running test, where expectedFdsPerSecond takes any setup the
// caller names.
double PazzikTestBench::fdsPerSecond() const
{
    return hooks.fdsPerSecond(status.activeTestSetup.wfgSetup);
}

// The core's prompt: the state in which none is open closes it.
void PazzikTestBench::setPrompt(qint32 state, const QString& message)
{
    if (state == S::PZ_WAIT_NONE)
        prompt.close();
    else
        prompt.open(state, message);
}

// The failure is kept until takeFailure hands it out and clears it, so it is taken once. Button 0
// is the accepting one and button 1 the declining one, the reverse of the parameter order; both
// labels are in the status before the prompt opens.
void PazzikTestBench::failurePrompt(qint32 code, const QString& message, const QString& declineButton,
                                    const QString& acceptButton)
{
    failure = ErrorCodeString(code, message);
    status.boolReplyButtons[0] = acceptButton;
    status.boolReplyButtons[1] = declineButton;
    prompt.open(S::PZ_WAIT_FOR_BOOL_REPLY, message);
}

// Passes an empty callback, so the caller gets no completion from here; the acquisition uses the
// active test's generator setup.
void PazzikTestBench::startAcquire(qint32 pulses, qint32 seconds, bool start)
{
    hooks.acquire(pulses, seconds, start, status.activeTestSetup.wfgSetup, eLambda());
}

// The unnamed flags, error detection and line lock, are dropped because the power-on hook has no
// parameter for them.
void PazzikTestBench::wfgPowerOn(const WfgTarget& target, bool resetMetrology, bool, bool applyCorrections, bool)
{
    hooks.powerOn(QStringLiteral("ADV"), WfgSetup(target), resetMetrology, applyCorrections);
}

// The wait flag is ignored: the hook is called the same way for both values, and a caller can
// follow the process through restoringAfterWfg.
void PazzikTestBench::wfgPowerOff(bool)
{
    hooks.powerOff();
}

// Back to idle without the idle mode's steps.
void PazzikTestBench::setSequenceMode(bool on)
{
    status.operatingMode = on ? S::PZ_MODE_SEQUENCE : S::PZ_MODE_IDLE;
}

I_TestBench::SequenceSettings PazzikTestBench::sequenceSettings() const
{
    SequenceSettings settings;
    settings.userName = prefs.userName;
    settings.siteNoun = QStringLiteral("socket");
    settings.captureTestNotes = prefs.captureTestNotes;
    // Filled by position, so the order of these states matters and must follow the member's
    // declaration.
    settings.waitStates = {S::PZ_WAIT_NONE, S::PZ_WAIT_PAUSED, S::PZ_WAIT_DELAY, S::PZ_WAIT_FOR_STRING_REPLY,
                           S::PZ_WAIT_ERROR_MSG};
    return settings;
}

SequencePlan::Device PazzikTestBench::device() const
{
    SequencePlan::Device unit;
    unit.serial = fixedConfig.deviceSerial;
    unit.model = fixedConfig.deviceModel;
    unit.softwareRev = fixedConfig.mainBoardSoftwareRev;
    unit.calDate = fixedConfig.deviceCalDate;
    return unit;
}

// A sequence's own entry checks come with its records' preparation; a redo
// first asks the unit's.
ErrorCodeString PazzikTestBench::readyToRun(bool redo) const
{
    return redo ? entryRules.redoUnitChecks(hooks.pendingErrors()) : ErrorCodeString();
}

ErrorCodeString PazzikTestBench::checkSequence(const Sequence& sequence) const
{
    return entryRules.isSequenceApplicable(sequence, entryRules.serviceOf(sequence));
}

void PazzikTestBench::prepareSetup(TestSetup& setup, const QString& service) const
{
    rules.updateWfgSetup(setup.wfgSetupName, setup.wfgSetup, Service(service));
}

// Also true when the status holds no socket results at all; one socket with a non-empty list is
// enough for false.
bool PazzikTestBench::noResults() const
{
    for (const MeterSequenceResult& result : status.meterSequenceResults) {
        if (!result.results.isEmpty())
            return false;
    }
    return true;
}

void PazzikTestBench::promptAnswered(OperatorPrompt::Answer answer, const QString& message)
{
    const auto type = status.activeTestSetup.testType;
    // A declined yes/no prompt means a missing pulse only at step 0 of a meter accuracy or
    // time-run test. At step 1, for example, the same answer passes through without cancelling.
    if (answer == OperatorPrompt::BoolAnswer && !prompt.boolReply() && inSequenceMode()
        && (type == TestSetup::MeterAccuracy || type == TestSetup::MeterTimeRun) && step == 0) {
        engine.cancel(ErrorCodeString(ERR_TIMEOUT, QCoreApplication::translate("PazzikCore", "Failed to detect a pulse.")));
        return;
    }
    // An empty reply leaves earlier notes as they are and saves nothing.
    if (answer == OperatorPrompt::StringAnswer && prefs.captureTestNotes
        && message == QLatin1String("Enter the Post test notes.") && !prompt.stringReply().isEmpty()) {
        // Results and socket states are paired by index and the shorter list sets the end: with 4
        // results and 2 states, only sockets 0 and 1 are looked at.
        for (int i = 0; i < status.meterSequenceResults.size() && i < status.socketMeterStatus.size(); ++i) {
            if (status.socketMeterStatus.at(i) == MTR_INSERTED)
                status.meterSequenceResults[i].postTestNotes = prompt.stringReply();
        }
        hooks.save();
    }
}
