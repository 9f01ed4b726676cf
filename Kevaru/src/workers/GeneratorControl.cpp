/*
 * Turns waveform targets and acquisition needs into requests to the engines, emitted as signals,
 * and keeps the unit's own record of what was asked for. powerOn and powerOff write the requested
 * setup to the shared status at once, while takeReport later stores what the generator says it
 * drives. The two sides meet in restoreAfterOff, which powerOff arms and a report of an empty
 * setup clears. Limits, power and pulse times are worked out from the station's meter held in that
 * same status.
 */
#include "workers/GeneratorControl.h"

#include "Linux/workers/I_WfgEngine.h"
#include "workers/CtTestProcedures.h"
#include "workers/MeterAcquisitions.h"
#include "workers/TestWaveforms.h"
#include "workers/WfgEngine.h"

GeneratorControl::GeneratorControl(KevaruStatus& status, const KevaruPreferences1_0_1& prefs,
                                   const KevaruConfig_2_0_0& config, const WfgCalibration_1_0_0& wfgCal,
                                   I_WfgEngine* wfg, QObject* parent)
    : QObject(parent), status(status), prefs(prefs), config(config), wfgCal(wfgCal), WFG(wfg)
{
}

Service GeneratorControl::stationService() const
{
    return Service(status.stationInfo.stationService);
}

void GeneratorControl::prepareWfgSetup(const QString& name, WfgSetup& setup, const Service& service) const
{
    TestWaveforms::updateWfgSetup(name, setup, service, status.stationInfo.meter.meterTA, status.metResultsFd.chanAvg);
}

// The first failing check gives the answer: the name must belong to the station's service, the
// setup must be valid for it, the currents must fit the meter, and last the engine has its say.
ErrorCodeString GeneratorControl::checkWfgSetup(const QString& name, const WfgSetup& setup) const
{
    const Service service = stationService();
    if (!service.wfgSetupNames().contains(name))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknonwn wfgSetupName"));
    const ErrorCodeString invalid = setup.isValid(false, service);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    // Ten percent above the meter class is allowed: class 200 gives a limit of 220, so 219 on a
    // phase passes and 221 is refused.
    const double limit = 1.1 * status.stationInfo.meter.meterClass;
    if (setup.rmsIa > limit || setup.rmsIb > limit || setup.rmsIc > limit)
        return ErrorCodeString(ERR_CURRENT_METER_CLASS, QStringLiteral("This meter class can not exceed the given amps"));
    // A direct call: the engine guards the calibration it checks against.
    return WFG ? WFG->verifySetup(setup, eLambda()) : ErrorCodeString();
}

double GeneratorControl::totalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const
{
    return TestWaveforms::totalPower(setup, measureType, status.stationInfo.meter.meterForm, status.metResultsFd.chanInst);
}

double GeneratorControl::secondsPerPulse(const WfgTarget& target, TestSetup::MeasureType measureType) const
{
    return TestWaveforms::secondsPerPulse(status.stationInfo.meter.meterKt,
                                          totalPower(WfgSetup(target), measureType));
}

void GeneratorControl::powerOn(const WfgTarget& target, bool resetMetrology, bool errorDetect,
                               bool applyCorrections, bool enableLineLock)
{
    const WfgSetup setup(target);
    emit powerOnRequested(setup, errorDetect, applyCorrections, applyCorrections, enableLineLock, eLambda());
    status.activeWfgSetup = setup;
    if (resetMetrology) {
        resetConverters();
        startAcquire(0, 0, false);
    }
}

void GeneratorControl::powerOff(bool waitForWfg)
{
    emit powerOffRequested(false, eLambda());
    status.activeWfgSetup = WfgSetup();
    // Overwritten on each call, so a later powerOff(false) withdraws a restore still pending.
    restoreAfterOff = waitForWfg;
}

bool GeneratorControl::takeReport(const WfgSetup& setup)
{
    // A default WfgSetup stands for a generator that is off. The flag drops with the first such
    // report, so the relays are called back once per powerOff(true).
    const bool restore = restoreAfterOff && setup == WfgSetup();
    if (restore)
        restoreAfterOff = false;
    reportedSetup = setup;
    return restore;
}

void GeneratorControl::startAcquire(qint32 pulses, qint32 seconds, bool start)
{
    const MetAcquire acquire = MeterAcquisitions::forMeter(status.stationInfo.meter.meterForm,
                                                           prefs.set5sAnd45sPowerPairV2ToVb, status.probesAsCurrentChans,
                                                           config.defaultFrequency, pulses, seconds);
    emit acquireRequested(acquire, start, eLambda());
    // A quarter of the frequency: 60 Hz gives 15 results a second, 50 Hz gives 12.5.
    expectedFdsPerSecond = acquire.fundamentalFrequency * 0.25;
}

void GeneratorControl::followProbes()
{
    // Switching the current channels restarts the acquisition: it waits for
    // idle rather than cut a running count short.
    if (status.operatingMode != KevaruStatus::ZV_MODE_IDLE)
        return;
    bool allProbes = true;
    for (const ProbeCalStruct_1_1_1& probe : status.probes)
        allProbes = allProbes && !probe.getModel().isEmpty();
    const bool probes = allProbes && prefs.probesAsCurrentChans && status.stationInfo.meter.meterForm == 3;
    // Without this early return, each call made in idle would restart the acquisition even though
    // nothing had changed.
    if (probes == status.probesAsCurrentChans)
        return;
    emit probesAsCurrentsRequested(probes);
    // Must be set before startAcquire, which reads the flag to build the acquisition.
    status.probesAsCurrentChans = probes;
    startAcquire(0, 0, false);
}

void GeneratorControl::startAdmittanceAcquire(qint32 phase, qint32 seconds)
{
    const MetAcquire acquire = MeterAcquisitions::forAdmittance(phase, seconds);
    emit acquireRequested(acquire, true, eLambda());
    expectedFdsPerSecond = acquire.fundamentalFrequency * 0.25;
}

WfgTarget GeneratorControl::admittanceTestTone() const
{
    // Guards the lookup of the fourth channel; a missing channel or zero units ends in a level of
    // 0.0 instead of a division by zero.
    const double engUnits = wfgCal.chan.size() > 3 ? wfgCal.chan[3].engUnits : 0.0;
    const double mask = WFG ? double(WFG->getDatapointMask()) : 0.0;
    return CtTestProcedures::admittanceTone(engUnits != 0 ? mask / engUnits * 0.5714285714285714 : 0.0);
}

void GeneratorControl::resetConverters()
{
    emit adcsEnabledRequested(false);
    emit adcsEnabledRequested(true);
}

WfgCalibration_1_0_0 GeneratorControl::emptyWfgCalibration() const
{
    // The cast yields null for no engine as well as for another kind of engine, and both get a
    // default calibration.
    auto* engine = qobject_cast<WfgEngine*>(WFG);
    return engine ? engine->getEmptyCalibration() : WfgCalibration_1_0_0();
}

quint32 GeneratorControl::datapointMask() const
{
    return WFG ? WFG->getDatapointMask() : 0;
}
