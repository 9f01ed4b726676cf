#pragma once

#include "helpers/PazzikBenchRig.h"

#include "Common/structs/ErrorCodes.h"

#include <QString>

#include <functional>

// Sequences on the whole simulated bench, as a technician runs them: one
// meter in the socket, its nameplate entered, the prompts answered.
namespace benchSequenceSteps {

// One two-wire meter (form 1) on the bench, its error set, the pick-up on it.
inline SimPazzikScenario oneMeter(double errorPercent)
{
    SimPazzikScenario scenario;
    scenario.sockets.resize(1);
    scenario.sockets[0].form = 1;
    scenario.sockets[0].errorPercent = errorPercent;
    scenario.sockets[0].registerKWh = 1000;
    return scenario;
}

inline TestSetup testOf(TestSetup::TestType type, const QString& name)
{
    TestSetup setup;
    setup.testType = type;
    setup.wfgSetupName = name;
    setup.mtTag = name;
    setup.mtTargetPulses = 10;
    setup.mtTargetSeconds = 12;
    setup.mtTargetIntervalSeconds = 60;
    setup.mtTargetSubIntervalSeconds = 12;
    setup.mtTolerance = 0.5;
    return setup;
}

inline Sequence sequenceOf(const TestSetup& setup)
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Bench check");
    sequence.deviceType = Sequence::PAZZIK_SERIES_PARALLEL;
    sequence.setups = {setup};
    return sequence;
}

inline QString describe(const MeterTestResult& r)
{
    return QStringLiteral("error %1 %, meter %2 Wh, reference %3 Wh, %4 pulses in %5 s, interval %6")
        .arg(r.percentError, 0, 'f', 4)
        .arg(r.meterMeasured)
        .arg(r.metrologyResult.totalWh)
        .arg(r.pulses)
        .arg(r.metrologyResult.seconds)
        .arg(r.intervalMeasured)
        + QStringLiteral(" (pairs %1 %2 %3 Wh, %4 V %5 A)")
              .arg(r.metrologyResult.pp1Wh)
              .arg(r.metrologyResult.pp2Wh)
              .arg(r.metrologyResult.pp3Wh)
              .arg(r.metrologyResult.pp1VRms)
              .arg(r.metrologyResult.pp1IRms)
        + QStringLiteral(" Ia %1 Ic %2").arg(r.metrologyResult.rmsIa).arg(r.metrologyResult.rmsIc);
}

inline QString wireName(const PazzikStatus& s)
{
    return PazzikStatus::userInputStateValMap().value(s.userInputState);
}

// The bench started with its meter in place, idle.
inline bool ready(PazzikBenchRig& rig)
{
    if (!rig.start())
        return false;
    const PazzikStatus idle = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == PazzikStatus::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_INSERTED) == 1;
        },
        20000);
    if (idle.socketMeterStatus.count(MTR_INSERTED) != 1)
        return false;
    // The technician enters the nameplate of the meter in the socket.
    QVector<Meter> meters = idle.meterInfos;
    const SimPazzikScenario::Socket nameplate = rig.unit->bench().scenario().sockets.value(0);
    meters[0].meterForm = nameplate.form;
    meters[0].meterVoltage = 120;
    meters[0].meterKt = nameplate.kt;
    meters[0].meterKh = nameplate.kh;
    meters[0].meterTA = nameplate.testAmps;
    const QString service = QStringLiteral("Universal");
    const ErrorCodeString set =
        rig.ask([&](PazzikCore* core, const eLambda& done) { core->setMeterInfo(meters, service, done); });
    if (set.errorCode != ERR_NONE)
        qWarning() << set.toString();
    return set.errorCode == ERR_NONE;
}

inline ErrorCodeString startSequence(PazzikBenchRig& rig, const Sequence& sequence)
{
    return rig.ask([sequence](PazzikCore* core, const eLambda& done) { core->gotoSequenceMode(sequence, done); });
}

// Waits for the prompt of that wire name and text; answers it as a
// technician would, with what `reading` gives.
inline bool answerPrompt(PazzikBenchRig& rig, const QString& name, const QString& text,
                  const std::function<double()>& reading = {})
{
    const PazzikStatus asked = rig.waitFor([&](const PazzikStatus& s) { return s.userInputStateMsg == text; }, 30000);
    if (asked.userInputStateMsg != text || wireName(asked) != name) {
        qWarning() << "prompt" << wireName(asked) << asked.userInputStateMsg;
        return false;
    }
    ErrorCodeString answered;
    if (name == QLatin1String("waitForDouble")) {
        const double value = reading();
        answered = rig.ask([value](PazzikCore* core, const eLambda& done) { core->doubleInputPopupClosed(value, done); });
    } else {
        answered = rig.ask([](PazzikCore* core, const eLambda& done) { core->infoPopupClosed(done); });
    }
    return answered.errorCode == ERR_NONE;
}

inline PazzikStatus waitForEnd(PazzikBenchRig& rig, int timeoutMs)
{
    // A broadcast from before the start shows no results yet.
    return rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode != PazzikStatus::PZ_MODE_SEQUENCE && !s.meterSequenceResults.value(0).results.isEmpty();
        },
        timeoutMs);
}
} // namespace benchSequenceSteps
