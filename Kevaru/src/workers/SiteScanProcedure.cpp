/*
 * Runs the site scan test: it checks that the customer's load is connected, asks where needed
 * whether the probe coils are wrapped twice, and copies the latest metrology into the active test
 * result. The bench holds the sub-state, and each call handles one of them. Two members carry
 * answers between calls: CTW, the divisor for probe readings, and byPassMinLoad, the permission to
 * go on with low current. Verification comes first because it resets CTW, and measuring ends the
 * test.
 */
#include "workers/SiteScanProcedure.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "workers/I_KevaruBench.h"
#include "workers/ProcedurePrompts.h"

#include <QDebug>

#include <cmath>

using namespace ProcedurePrompts;

namespace {
using S = KevaruStatus;
const QString no1x = QStringLiteral("NO (1X)");
const QString yes2x = QStringLiteral("YES (2X)");
}

// Returns a reference into the bench's status, so what measure() writes lands directly in the
// active test result.
SiteScanTestResult& SiteScanProcedure::result()
{
    return bench.unitStatus().activeTestResult.castAsSiteScanTestResult();
}

// The option is the index of the button set up in verify(): 0 is CANCEL, 1 TRY AGAIN, 2 CONTINUE.
// False means cancel. TRY AGAIN clears the bypass, so the next verification checks the load again.
bool SiteScanProcedure::optionChosen(qint32 option)
{
    if (option == 0)
        return false;
    byPassMinLoad = option == 2;
    return true;
}

void SiteScanProcedure::processSiteScanTest()
{
    switch (bench.subState()) {
    case SS_VERIFY:
        verify();
        return;
    case SS_ENTER_CL_STATE:
        // The relays must not switch while the generator is still on, so this state is repeated
        // until it is off.
        if (!bench.wfgIsOff())
            return;
        bench.ctBoard().relaysToCustomer();
        bench.failurePrompt(failureCode, QStringLiteral("Connect the current cables, and enable customer load to meter"),
                            cancel, QStringLiteral("CONTINUE"));
        bench.setSubState(SS_VERIFY);
        return;
    case SS_PROMPT_USER:
        promptUser();
        return;
    case SS_SET_CTW:
        // True stands for the second button, the 2X answer. A false reply leaves the 1 that
        // verify() set.
        if (bench.operatorPrompt().boolReply())
            CTW = 2;
        bench.setSubState(SS_MEASURE);
        return;
    case SS_MEASURE:
        measure();
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid site scan state" << bench.subState();
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Sequence canceled!"));
        return;
    }
}

// Can run several times in one test, after a relay change or a prompt. It leaves the sub-state
// alone when it prompts, so the same checks run again after the reply.
void SiteScanProcedure::verify()
{
    CTW = 1;
    if (bench.siteVoltageTicks() < 5) {
        bench.failurePrompt(failureCode, QStringLiteral("No voltage detected. Connect the unit to the test switches"),
                            cancel, tryAgain);
        return;
    }
    if (!bench.wfgIsOff() || !bench.ctBoard().relaysInCustomerState()) {
        bench.wfgPowerOff(false);
        bench.setSubState(SS_ENTER_CL_STATE);
        return;
    }
    if (bench.siteCurrentTicks() < 5 && !byPassMinLoad) {
        const QString text = QStringLiteral("Low Current/No Load detected.\nConnect the Current cables, and enable "
                                            "customer load to meter.\nTry Again or continue with no load?");
        bench.setFailure(ErrorCodeString(failureCode, text));
        bench.unitStatus().multiOptionReplyButtons[0] = cancel;
        bench.unitStatus().multiOptionReplyButtons[1] = tryAgain;
        bench.unitStatus().multiOptionReplyButtons[2] = QStringLiteral("CONTINUE");
        bench.setPrompt(S::ZV_WAIT_FOR_MULTI_OPTION_REPLY, text);
        return;
    }
    // The permission is used up here, so it does not carry over to a later scan.
    byPassMinLoad = false;
    bench.setSubState(SS_PROMPT_USER);
}

// A coil wrapped twice around the conductor reads double the current, so the wrap count must be
// known before the probe values are stored. The question is skipped when no calibrated probe sits
// on a current channel of the meter form.
void SiteScanProcedure::promptUser()
{
    const MeterStation& station = bench.unitStatus().stationInfo;
    const MeterFormInfo form(static_cast<unsigned char>(station.meter.meterForm));
    const QVector<MetFdChan>& inst = bench.unitStatus().metResultsFd.chanInst;
    const auto rms = [&](int c) { return c < inst.size() ? inst[c].acRms : 0.0; };
    bool anyProbe = false;
    bool allUnknown = true;
    for (int p = 0; p < 3; ++p) {
        anyProbe = anyProbe || (bench.unitStatus().probes[p].calibrated && form.containsChannel(p + 3));
        allUnknown = allUnknown && station.ct[p].getDefaultRatio().priNoml == 0;
    }
    const auto ask = [&](const QString& text) {
        bench.unitStatus().boolReplyButtons[0] = no1x;
        bench.unitStatus().boolReplyButtons[1] = yes2x;
        bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, text);
        bench.setSubState(SS_SET_CTW);
    };
    if (!anyProbe) {
        bench.setSubState(SS_MEASURE);
        return;
    }
    // Without a nominal primary on any CT there is no ratio to compare with, so the operator has
    // to be asked outright.
    if (allUnknown) {
        ask(QStringLiteral("Measuring an unknown primary, are the coils wrapped 2x?"));
        return;
    }
    for (int p = 0; p < 3; ++p) {
        const CtRatio ratio = station.ct[p].getDefaultRatio();
        // Scales the probe's primary current to the nominal secondary. With 80 A at the probe, 1 A
        // in the secondary and a nominal 5 A, x is 400; against a nominal primary of 200 that is
        // twice the ratio.
        const double x = rms(p + 6) / rms(p + 3) * ratio.secNoml;
        if (twiceTheRatio(x, ratio.priNoml)) {
            ask(QStringLiteral("Detected twice the expected ratio! Is the coil wrapped 2x?"));
            return;
        }
    }
    bench.setSubState(SS_MEASURE);
}

void SiteScanProcedure::fill(SiteScanChanResult& out, const MetFdChan& chan, bool probe, bool withSamples) const
{
    out.rms = probe ? chan.acRms / CTW : chan.acRms;
    out.phase = chan.phase;
    out.offset = chan.dc;
    out.rmsFundamental = chan.rmsFund;
    out.thd = chan.thd;
    out.period = chan.seconds;
    // Bounded by the vector's length as well as the constant, so a short vector is not read past
    // its end and the remaining slots keep their values.
    for (int k = 0; k < harmonics && k < chan.harms.size(); ++k)
        out.harms[k] = chan.harms[k];
    if (withSamples) {
        for (int k = 0; k < samples && k < chan.dataPoints.size(); ++k)
            out.datapoints[k] = chan.dataPoints[k];
    }
}

// Appends to the result's channel list without clearing it, so a second call on the same result
// would add every channel again.
void SiteScanProcedure::measure()
{
    SiteScanTestResult& r = result();
    const MeterStation& station = bench.unitStatus().stationInfo;
    const MeterFormInfo form(static_cast<unsigned char>(station.meter.meterForm));
    const MetFdResults& fd = bench.unitStatus().metResultsFd;
    const bool plus = r.testType == TestSetup::SiteScanPlus;
    const auto chanResult = [&](int c, SiteScanChanResult::ChannelType type) {
        SiteScanChanResult out;
        out.recordKey = DatabaseHandle::generateUniqueKey();
        out.siteScanTestResultKey = r.recordKey;
        out.channelNumber = c;
        out.channelType = type;
        // A channel the metrology did not deliver still gets its entry, with keys, number and type
        // but default readings.
        if (c < fd.chanInst.size())
            fill(out, fd.chanInst[c], c >= 6, plus);
        return out;
    };
    for (int c = 0; c < 6; ++c) {
        if (form.containsChannel(c))
            r.chanResults << chanResult(c, c < 3 ? SiteScanChanResult::Voltage : SiteScanChanResult::Current);
    }
    for (int p = 0; p < 3; ++p) {
        const ProbeCalStruct_1_1_1& probe = bench.unitStatus().probes[p];
        if (!probe.calibrated)
            continue;
        const bool voltageProbe = probe.measureType > 2;
        SiteScanChanResult out = chanResult(p + 6, voltageProbe ? SiteScanChanResult::PrimaryVoltage
                                                                : SiteScanChanResult::PrimaryCurrent);
        out.probeSerial = probe.getSerial();
        out.probeModel = probe.getModel();
        out.probeSoftwareRev = probe.rev.toString();
        out.probeCalDate = probe.getCalDate();
        // A probe is kept only if the form has the matching meter channel. Probe 1 is stored as
        // channel 7, but is looked up as channel 4 when it measures current and as channel 1 when
        // it measures voltage.
        if (form.containsChannel(voltageProbe ? p : p + 3))
            r.chanResults << out;
    }

    MetrologyResult& m = r.metrologyResult;
    const auto& pp = fd.powerInst;
    m.pp1VRms = pp[0].vAcRms;
    m.pp2VRms = pp[1].vAcRms;
    m.pp3VRms = pp[2].vAcRms;
    m.pp1VPhase = pp[0].vPhase;
    m.pp2VPhase = pp[1].vPhase;
    m.pp3VPhase = pp[2].vPhase;
    m.pp1IRms = pp[0].iAcRms;
    m.pp2IRms = pp[1].iAcRms;
    m.pp3IRms = pp[2].iAcRms;
    m.pp1IPhase = pp[0].iPhase;
    m.pp2IPhase = pp[1].iPhase;
    m.pp3IPhase = pp[2].iPhase;
    m.pp1Wh = pp[0].realEnergy;
    m.pp2Wh = pp[1].realEnergy;
    m.pp3Wh = pp[2].realEnergy;
    m.pp1Varh = pp[0].reactiveEnergy;
    m.pp2Varh = pp[1].reactiveEnergy;
    m.pp3Varh = pp[2].reactiveEnergy;
    m.pp1Vah = pp[0].apparentEnergy;
    m.pp2Vah = pp[1].apparentEnergy;
    m.pp3Vah = pp[2].apparentEnergy;
    m.totalWh = m.pp1Wh + m.pp2Wh + m.pp3Wh;
    m.totalVarh = m.pp1Varh + m.pp2Varh + m.pp3Varh;
    // The total is the vector sum, not the sum of the phase values. Phases with 4 Wh and 3 varh, 4
    // Wh and -3 varh, and nothing on the third give 8 VAh, not 10, and a power factor of 1.
    m.totalVah = std::sqrt(m.totalWh * m.totalWh + m.totalVarh * m.totalVarh);
    m.pF = m.totalVah != 0 ? m.totalWh / m.totalVah : 0.0;
    // A missing channel yields a default MetFdChan instead of an access beyond the end.
    const auto chan = [&](int c) { return c < fd.chanInst.size() ? fd.chanInst[c] : MetFdChan(); };
    m.rmsVa = chan(0).acRms;
    m.rmsVb = chan(1).acRms;
    m.rmsVc = chan(2).acRms;
    m.rmsIa = chan(3).acRms;
    m.rmsIb = chan(4).acRms;
    m.rmsIc = chan(5).acRms;
    m.phaseVb = chan(1).phase;
    m.phaseVc = chan(2).phase;
    m.phaseIa = chan(3).phase;
    m.phaseIb = chan(4).phase;
    m.phaseIc = chan(5).phase;
    // The frequency comes from the time-domain results, where a cycle of 0.02 s gives 50 Hz; a
    // zero cycle gives 0 rather than a division by zero.
    const double cycle = bench.unitStatus().metResultsTd.powerInst[0].seconds;
    m.frequency = cycle != 0 ? 1 / cycle : 0.0;
    m.seconds = pp[0].seconds;
    m.pulses = -1;
    // Comes last, so that the engine finishes the test with a completely filled result.
    bench.sequenceEngine().finishTest();
}
