/*
 * Builds the sets of functions through which the power sequence, the supply modes, the calibration
 * modes and the test bench ask for work. Most requests leave as the core's signals, and their
 * callbacks travel with them. Where the context says that a device is absent, the callback is
 * called here with no error, so that the waiting steps go on. The lambdas capture this object and
 * read its context when called, so it must outlive every set it hands out.
 */
#include "workers/PazzikWorkerRequests.h"

#include "workers/AcquireRequest.h"
#include "workers/PazzikCore.h"
#include "workers/WfgEngine.h"

using S = PazzikStatus;

PazzikWorkerRequests::PazzikWorkerRequests(PazzikCore& core, Context context) : core(core), context(std::move(context))
{
}

// Idle comes first and the prompt second, so the message is put up after the mode change has been
// requested.
void PazzikWorkerRequests::internalError(const QString& message) const
{
    core.gotoIdleMode(eLambda());
    context.setPrompt(S::PZ_WAIT_ERROR_MSG, message);
}

// Nothing is acquired here: the request is built with 0 pulses and 0 seconds just to work out the
// rate for the present meter form and setup.
double PazzikWorkerRequests::fdsPerSecond(const WfgSetup& setup) const
{
    return AcquireRequest::expectedFdsPerSecond(AcquireRequest::build(
        context.status->meterForm, context.fixedConfig->mainBoardFpgaName, *context.config, setup, 0, 0));
}

// The seconds are fixed at 0 and no callback is sent, so callers that need a time limit or a
// completion use requestAcquire.
void PazzikWorkerRequests::startAcquire(const WfgSetup& setup, qint32 pulses, bool start) const
{
    const MetAcquire acquire = AcquireRequest::build(context.status->meterForm, context.fixedConfig->mainBoardFpgaName,
                                                     *context.config, setup, pulses, 0);
    emit core.metSetAndStartAcquireReq(acquire, start, eLambda());
}

void PazzikWorkerRequests::requestAcquire(qint32 pulses, qint32 seconds, bool start, const WfgSetup& setup,
                                          const eLambda& done) const
{
    const MetAcquire acquire = AcquireRequest::build(context.status->meterForm, context.fixedConfig->mainBoardFpgaName,
                                                     *context.config, setup, pulses, seconds);
    if (!context.hasMet) {
        // The callback may be empty, as it is when PazzikTestBench::startAcquire makes the
        // request, so it is tested before the call.
        if (done)
            done(ErrorCodeString());
        return;
    }
    emit core.metSetAndStartAcquireReq(acquire, start, done);
}

// The signal is emitted with or without a generator. Without one it carries an empty callback, and
// done is called here instead, so done cannot run twice. The core is then handed the requested
// setup as the engine's new one, since no generator will report it.
void PazzikWorkerRequests::sendWfgPowerOn(const WfgSetup& setup, const AmpXfrmState& taps, bool errDetect, bool rms,
                                          bool phase, bool lineLock, const eLambda& done) const
{
    emit core.wfgPowerOnReq(setup, taps, errDetect, rms, phase, lineLock, context.hasWfg ? done : eLambda());
    if (!context.hasWfg) {
        done(ErrorCodeString());
        core.newWfgEngineSetup(setup);
    }
}

GeneratorPowerSequence::Requests PazzikWorkerRequests::powerRequests() const
{
    GeneratorPowerSequence::Requests requests;
    // Unlike sendWfgPowerOn, this emits nothing when there is no generator, and the setup goes to
    // the power sequence instead of the core. done runs before the new setup is delivered, so a
    // step it starts can already be waiting when the setup arrives; swapping the two calls would
    // change that order.
    requests.wfgPowerOn = [this](const WfgSetup& setup, const AmpXfrmState& taps, bool errDetect, bool rms,
                                 bool phase, bool lineLock, const eLambda& done) {
        if (!context.hasWfg) {
            done(ErrorCodeString());
            // The power sequence is fetched through the context at each call, so it need not exist
            // yet when the requests are built.
            context.power()->newWfgEngineSetup(setup);
            return;
        }
        emit core.wfgPowerOnReq(setup, taps, errDetect, rms, phase, lineLock, done);
    };
    requests.wfgPowerOff = [this](bool force, const eLambda& done) {
        if (!context.hasWfg) {
            done(ErrorCodeString());
            // A default setup stands for a generator that is off.
            context.power()->newWfgEngineSetup(WfgSetup());
            return;
        }
        emit core.wfgPowerOffReq(force, done);
    };
    // Without the modules' worker the step counts as done at once and no signal is sent; the
    // form-none request below does the same.
    requests.setMcDevicesNormalMode = [this](quint8 form, const currentModeFlags& top, const currentModeFlags& bottom,
                                             const AmpXfrmState& taps, const AuxXfrmState& aux, const eLambda& done) {
        if (!context.hasScm)
            done(ErrorCodeString());
        else
            emit core.setMcDevicesNormalModeReq(form, top, bottom, taps, aux, done);
    };
    requests.setMcDevicesFormNone = [this](const eLambda& done) {
        if (!context.hasScm)
            done(ErrorCodeString());
        else
            emit core.setMcDevicesFormNoneReq(done);
    };
    requests.metSetAdcsEnabled = [this](bool enabled) { emit core.metSetAdcsEnabledReq(enabled); };
    // A pulse count of 0 goes with the fixed 0 seconds of startAcquire, so neither limits this
    // acquisition request.
    requests.startAcquire = [this](const WfgSetup& setup, bool start) { startAcquire(setup, 0, start); };
    requests.deviceError = [this](const ErrorCodeString& error) { core.deviceError(error); };
    requests.internalError = [this](const QString& message) { internalError(message); };
    return requests;
}

ModuleSupplyModes::Requests PazzikWorkerRequests::supplyRequests() const
{
    ModuleSupplyModes::Requests supply;
    // Here the signal goes out in either case. When hasScm is false it carries an empty callback
    // and done is called directly, which keeps it to one call; the PLC request follows the same
    // pattern.
    supply.setMcDevicesDisconnectMode = [this](quint8 form, const currentModeFlags& iMode, const eLambda& done) {
        emit core.setMcDevicesDisconnectModeReq(form, iMode, context.hasScm ? done : eLambda());
        if (!context.hasScm)
            done(ErrorCodeString());
    };
    supply.setMcDevicesPlcMode = [this](quint8 form, qint32 volts, const currentModeFlags& iMode, const eLambda& done) {
        emit core.setMcDevicesPlcModeReq(form, volts, iMode, context.hasScm ? done : eLambda());
        if (!context.hasScm)
            done(ErrorCodeString());
    };
    supply.wfgPowerOn = [this](const WfgSetup& setup, const AmpXfrmState& taps, bool errDetect, bool rms, bool phase,
                               bool lineLock, const eLambda& done) {
        sendWfgPowerOn(setup, taps, errDetect, rms, phase, lineLock, done);
    };
    supply.metSetAdcsEnabled = [this](bool enabled) { emit core.metSetAdcsEnabledReq(enabled); };
    supply.deviceError = [this](const ErrorCodeString& error) { core.deviceError(error); };
    supply.internalError = [this](const QString& message) { internalError(message); };
    return supply;
}

UnitCalibrationModes::Requests PazzikWorkerRequests::calibrationRequests() const
{
    UnitCalibrationModes::Requests cal;
    cal.setMcDevicesExternalCalMode = [this](const eLambda& done) {
        emit core.setMcDevicesExternalCalModeReq(context.hasScm ? done : eLambda());
        if (!context.hasScm)
            done(ErrorCodeString());
    };
    cal.startAcquire = [this](const WfgSetup& setup, bool start) { startAcquire(setup, 0, start); };
    cal.metSetAdcsEnabled = [this](bool enabled) { emit core.metSetAdcsEnabledReq(enabled); };
    // Without a generator the core receives the calibration before done runs, so whatever done
    // starts comes after the new values were delivered. The power-on requests use the opposite
    // order.
    cal.wfgSetCalibration = [this](const WfgCalibration& calibration, bool save, const eLambda& done) {
        emit core.wfgSetCalibrationReq(calibration, save, context.hasWfg ? done : eLambda());
        if (!context.hasWfg) {
            core.newWfgEngineCal(calibration);
            done(ErrorCodeString());
        }
    };
    // Goes through the whole power-on process of the power sequence, not straight to the
    // generator's signal, so powerBusy can be asked about it afterwards.
    cal.startPowerOn = [this](const QString& name, const WfgSetup& setup, bool resetMet, bool corrections) {
        context.power()->startWfgPowerOnProcess(name, setup, resetMet, corrections);
    };
    cal.startPowerOff = [this] { context.power()->startWfgPowerOffProcess(); };
    cal.powerBusy = [this] { return context.power()->isBusy(); };
    // Without an engine, a 16-bit generator's mask.
    cal.datapointMask = [this] { return context.wfg ? context.wfg->getDatapointMask() : quint32(0xFFFF); };
    cal.fdsPerSecond = [this](const WfgSetup& setup) { return fdsPerSecond(setup); };
    cal.now = context.now;
    cal.deviceError = [this](const ErrorCodeString& error) { core.deviceError(error); };
    cal.internalError = [this](const QString& message) { internalError(message); };
    // Ends like internalError, idle first and then the prompt, but with an information message in
    // place of an error.
    cal.finished = [this](const QString& message) {
        core.gotoIdleMode(eLambda());
        context.setPrompt(S::PZ_WAIT_INFO_MSG, message);
    };
    return cal;
}

// The setup rules are captured by reference in checkDrive, so they must live as long as the hooks
// do. The other lambdas need only this object.
PazzikTestBench::Hooks PazzikWorkerRequests::sequenceHooks(const GeneratorSetupRules& setupRules) const
{
    PazzikTestBench::Hooks hooks;
    hooks.powerOn = [this](const QString& name, const WfgSetup& setup, bool resetMet, bool corrections) {
        context.power()->startWfgPowerOnProcess(name, setup, resetMet, corrections);
    };
    hooks.powerOff = [this] { context.power()->startWfgPowerOffProcess(); };
    hooks.powerBusy = [this] { return context.power()->isBusy(); };
    hooks.acquire = [this](qint32 pulses, qint32 seconds, bool start, const WfgSetup& setup, const eLambda& done) {
        requestAcquire(pulses, seconds, start, setup, done);
    };
    hooks.stopAcquire = [this] { emit core.metStopAcquireReq(); };
    hooks.fdsPerSecond = [this](const WfgSetup& setup) { return fdsPerSecond(setup); };
    hooks.checkDrive = [this, &setupRules](const QString& name, const WfgSetup& setup, const QString& service) {
        // Built anew for each check from the context's status and configurations, so it judges the
        // unit as it is at that moment.
        const DriveModeEntry entry(*context.status, *context.config, *context.fixedConfig, setupRules);
        // The check works on copies, so a change it makes to the name or setup ends here;
        // gotoDrive later receives the caller's own values.
        QString checkedName = name;
        WfgSetup checkedSetup = setup;
        return entry.check(DriveModeEntry::Drive, context.pendingErrors(), checkedName, checkedSetup,
                           entry.serviceOf(service));
    };
    hooks.gotoDrive = [this](const QString& name, const WfgSetup& setup, const QString& service) {
        core.gotoDriveMode(name, setup, service, eLambda());
    };
    hooks.gotoIdle = [this] { core.gotoIdleMode(eLambda()); };
    hooks.beep = [this] { core.beep(); };
    // These three functions are copied now, not looked up at each call as the power sequence is,
    // so the context must already hold them when the hooks are made.
    hooks.save = context.storeTestResults;
    hooks.pendingErrors = context.pendingErrors;
    hooks.now = context.now;
    return hooks;
}
