/*
 * Builds generator operating points from a service, meter data and a load point, and checks them
 * against the service they are meant for. Construction starts with the service's nominal channels,
 * then sets rated voltages, applies the load point to per-unit currents, scales these to amperes
 * and clears the channels that are off. The tables below hold what differs between load points and
 * services. Validation runs from the record and its waveforms to the service's channels, the
 * series-parallel rules and the kind of each waveform.
 */
#include "WfgSetup.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"

#include <QDebug>

#include <cmath>

namespace {
// One bit per current channel: channel 3 (Ia) is 1, channel 4 (Ib) is 2 and channel 5 (Ic) is 4.
enum CurrentMask : quint8 {
    None = 0,
    A = 1,
    B = 2,
    C = 4,
    ABC = A | B | C,
};

// What a load point does to the service's nominal currents.
struct LoadType
{
    const char* name;
    // Phases of these currents + 60 degrees (on the Delta CG service: Ia and Ic + 30).
    quint8 powerFactorShift;
    // Amplitudes of these currents divided by 10 (light load).
    quint8 tenth;
    // Amplitudes of these currents set to 0.
    quint8 off;
    // Every current still on turned by 180 degrees, after the amplitudes.
    bool reverse;
};

// clang-format off
const LoadType loadTypes[] = {
    //  name    PF shift  tenth  off   reverse
    {"FL",   None, None, None, false},
    {"LL",   None, ABC,  None, false},
    {"PF",   ABC,  None, None, false},
    {"PFL",  ABC,  ABC,  None, false},
    {"RFL",  None, None, None, true},
    {"RLL",  None, ABC,  None, true},
    {"ADV",  None, None, None, false},
    {"CR",   None, None, ABC,  false},
    {"AFL",  None, None, B | C, false},
    {"ALL",  None, A,    B | C, false},
    {"APF",  A,    None, B | C, false},
    {"APFL", A,    A,    B | C, false},
    {"BFL",  None, None, A | C, false},
    {"BLL",  None, B,    A | C, false},
    {"BPF",  B,    None, A | C, false},
    {"BPFL", B,    B,    A | C, false},
    {"CFL",  None, None, A | B, false},
    {"CLL",  None, C,    A | B, false},
    {"CPF",  C,    None, A | B, false},
    {"CPFL", C,    C,    A | B, false},
};
// clang-format on

const LoadType* findLoadType(const QString& name)
{
    // The match is exact, including case. The result points into the static table, so it stays
    // valid; null means the name is unknown. "ADV" is found but changes nothing.
    for (const LoadType& loadType : loadTypes) {
        if (name == QLatin1String(loadType.name))
            return &loadType;
    }
    return nullptr;
}

constexpr double sqrt3 = 1.7320508075688772;

// The 120 V rating of a delta meter stands for a 240 V delta.
double deltaVoltage(double meterVoltage)
{
    return meterVoltage == 120 ? 240 : meterVoltage;
}

// Rated voltages of the meter on each service; a service not listed keeps its table's.
struct VoltageRule
{
    // The accessor is stored rather than its result, so no Service is requested while this table
    // is initialised.
    const Service& (*service)();
    // Sets amplitudes only; the phases stay as the service's table gave them.
    void (*apply)(WfgSetup& setup, double meterVoltage, int32_t meterForm);
};

void aOnly(WfgSetup& s, double v, int32_t) { s.rmsVa = v; }
void aAndC(WfgSetup& s, double v, int32_t) { s.rmsVa = s.rmsVc = v; }
void abc(WfgSetup& s, double v, int32_t) { s.rmsVa = s.rmsVb = s.rmsVc = v; }
// Forms 2 and 4 are rated for the full 240 V across both legs.
void threeWire1Ph(WfgSetup& s, double v, int32_t form) { s.rmsVa = s.rmsVc = (form == 2 || form == 4) ? v * 0.5 : v; }
void deltaCG(WfgSetup& s, double v, int32_t) { s.rmsVa = s.rmsVc = deltaVoltage(v); }
void fourWireDelta(WfgSetup& s, double v, int32_t)
{
    // A rating of 120 gives w = 240, so Va and Vb become 120 and Vc about 207.8. A rating of 480
    // gives 240, 240 and about 415.7.
    const double w = deltaVoltage(v);
    s.rmsVa = s.rmsVb = w * 0.5;
    s.rmsVc = w * sqrt3 * 0.5;
}

const VoltageRule voltageRules[] = {
    {&Service::service_2_Wire_1Ph, aOnly},
    {&Service::service_SP_2_Wire_1Ph, aOnly},
    {&Service::service_3_Wire_1Ph, threeWire1Ph},
    {&Service::service_SP_3_Wire_Residential, aOnly},
    {&Service::service_3_Wire_DeltaCG, deltaCG},
    {&Service::service_3_Wire_Network, aAndC},
    {&Service::service_SP_3_Wire_Network, aOnly},
    {&Service::service_4_Wire_Wye_2V2I, aAndC},
    {&Service::service_4_Wire_Wye_2V3I, aAndC},
    {&Service::service_SP_4_Wire_Wye_2V3I, aOnly},
    {&Service::service_4_Wire_Wye, abc},
    {&Service::service_SP_4_Wire_Wye, aOnly},
    {&Service::service_4_Wire_Delta_3V2I, fourWireDelta},
    {&Service::service_4_Wire_Delta, fourWireDelta},
    {&Service::service_SP_4_Wire_Delta, aOnly},
};

bool isDeltaCG(const Service& service)
{
    return service == Service::service_3_Wire_DeltaCG();
}

// The phase with whole half-turns taken off: currents in series-parallel may
// be in phase or opposed.
double halfTurnPhase(double phase)
{
    // The modulo comes first because std::fmod keeps the sign of a negative phase. 30 and 210 both
    // give 30, and -90 gives 90.
    return std::fmod(euclideanModulo(phase, 360), 180);
}

struct CurrentPair
{
    // A channel with a lower index than the one being checked, so each pair is examined once, when
    // the loop reaches its higher channel.
    int other;
    const char* names;
};

// The currents a series-parallel current channel is compared with, in order.
QVector<CurrentPair> pairsOf(int index)
{
    if (index == 4)
        return {{3, "IA and IB"}};
    if (index == 5)
        return {{3, "IA and IC"}, {4, "IB and IC"}};
    return {};
}

ErrorCodeString badData(const QString& message)
{
    return ErrorCodeString(ERR_BAD_DATA, message);
}
}

WfgSetup::WfgSetup(const Service& service)
{
    // The flag is false for a series-parallel service, which keeps Vb and Vc off. WfgTarget passes
    // true for every service.
    takeServiceChannels(service, !service.isSeriesParallel());
}

WfgSetup::WfgSetup(int32_t meterForm, double meterVoltage, double meterTA, const QString& loadType,
                   const Service& service)
{
    // Returning here leaves the member defaults, so the caller gets a default setup and no error.
    if (!MeterFormInfo(static_cast<unsigned char>(meterForm)).containsService(service))
        return;
    // Only channel data is taken over, so this object keeps its own base fields. The later steps
    // overwrite parts of these nominal values and must follow this copy.
    copyChannels(WfgSetup(service));
    setRatedVoltages(meterForm, meterVoltage, service);
    applyLoadType(loadType, service);
    for (int i = firstCurrent; i < channelCount; ++i) {
        // Per-unit currents (-1, or -0.1 at light load) become amperes.
        WChanSetup channel = chan(i);
        // With a meterTA of 30, -1 becomes 30 A and -0.1 becomes 3 A. The negative sign marks a
        // current as per-unit, so a positive one is left as it is.
        if (channel.rms < 0)
            channel.rms *= -meterTA;
    }
    for (int i = 0; i < channelCount; ++i) {
        WChanSetup channel = chan(i);
        // A channel turned off by the load point, such as Ib under "AFL", still carries its phase
        // and waveform. Clearing them leaves every channel that is off in the same state.
        if (channel.rms == 0)
            channel.clear();
    }
}

WfgSetup::WfgSetup(const WfgTarget& target)
{
    copyChannels(target);
}

void WfgSetup::setRatedVoltages(int32_t meterForm, double meterVoltage, const Service& service)
{
    for (const VoltageRule& rule : voltageRules) {
        if (service == rule.service()) {
            rule.apply(*this, meterVoltage, meterForm);
            return;
        }
    }
}

void WfgSetup::applyLoadType(const QString& loadType, const Service& service)
{
    const LoadType* type = findLoadType(loadType);
    // An unknown name leaves the nominal currents unchanged, which gives the same result as "FL"
    // apart from the warning.
    if (!type) {
        qWarning() << Q_FUNC_INFO << "Unknown WfgSetupName";
        return;
    }
    const bool deltaCG = isDeltaCG(service);
    // On this service any shift mask moves both Ia and Ic, even that of "APF", which names A
    // alone; the off mask then removes Ic in the loop.
    if (type->powerFactorShift != None && deltaCG) {
        phaseIa += 30;
        phaseIc += 30;
    }
    for (int i = firstCurrent; i < channelCount; ++i) {
        const quint8 bit = quint8(1 << (i - firstCurrent));
        // The view refers to this setup's members, so writing through it changes the setup itself.
        WChanSetup channel = chan(i);
        if ((type->powerFactorShift & bit) && !deltaCG)
            channel.phase += 60;
        // Dividing keeps the sign, so -1 becomes -0.1 and the constructor still recognises it as
        // per-unit.
        if (type->tenth & bit)
            channel.rms /= 10;
        if (type->off & bit)
            channel.rms = 0;
        // This comes after the off mask so that a current just set to 0 is not turned. A phase of
        // 240 becomes 60.
        if (type->reverse && channel.rms != 0)
            channel.phase = euclideanModulo(channel.phase + 180, 360);
    }
}

WfgSetup WfgSetup::PF(const Service& service)
{
    // Rated voltages and test current are not applied here, so the currents stay per-unit.
    WfgSetup setup(service);
    if (isDeltaCG(service)) {
        setup.phaseIa += 30;
        setup.phaseIc += 30;
        return setup;
    }
    for (int i = firstCurrent; i < channelCount; ++i) {
        WChanSetup channel = setup.chan(i);
        // A current the service does not use keeps its phase.
        if (channel.rms != 0)
            channel.phase += 60;
    }
    return setup;
}

WfgSetup WfgSetup::clearedVoltages() const
{
    WfgSetup setup = *this;
    setup.clearVoltages();
    return setup;
}

WfgSetup WfgSetup::clearedCurrents() const
{
    WfgSetup setup = *this;
    setup.clearCurrents();
    return setup;
}

ErrorCodeString WfgSetup::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // All six waveforms are checked, including those of channels whose amplitude is 0.
    for (int i = 0; i < channelCount; ++i) {
        if (ErrorCodeString waveform = chan(i).waveform.isValid(checkRecordKey); waveform.errorCode != ERR_NONE)
            return waveform;
    }
    return ErrorCodeString();
}

ErrorCodeString WfgSetup::isValid(bool checkRecordKey, const Service& service) const
{
    if (ErrorCodeString own = isValid(checkRecordKey); own.errorCode != ERR_NONE)
        return own;
    for (int i = 0; i < channelCount; ++i) {
        if (ErrorCodeString available = channelAvailableIn(i, service); available.errorCode != ERR_NONE)
            return available;
        if (service.isSeriesParallel()) {
            if (ErrorCodeString rule = seriesParallelRules(i); rule.errorCode != ERR_NONE)
                return rule;
        }
        // This asks for the service's nominal amplitude, not the setup's: a channel the service
        // uses has its waveform judged even while this setup has it at 0.
        if (service.chan(i).rms() != 0) {
            if (ErrorCodeString rule = waveformKindRule(i); rule.errorCode != ERR_NONE)
                return rule;
        }
    }
    return ErrorCodeString();
}

ErrorCodeString WfgSetup::seriesParallelRules(int index) const
{
    if (index == 1 && rmsVb != 0)
        return badData(QStringLiteral("Single phase and Series parallel unit cannot use VB"));
    if (index == 2 && rmsVc != 0)
        return badData(QStringLiteral("Single phase and Series parallel unit cannot use VC"));

    const WChanSetup_const current = chan(index);
    // With IA and IC on and IB off, index 5 is compared with IA only. An index without pairs skips
    // all three loops.
    const QVector<CurrentPair> pairs = pairsOf(index);
    // Only pairs in which both currents are on; amplitudes, then phases, then shapes.
    auto bothOn = [&](const CurrentPair& pair) { return current.rms != 0 && chan(pair.other).rms != 0; };
    // Separate loops fix the order of messages: an amplitude mismatch in any pair is reported
    // before a phase mismatch in another. Amplitudes are compared exactly, without tolerance.
    for (const CurrentPair& pair : pairs) {
        if (bothOn(pair) && chan(pair.other).rms != current.rms)
            return badData(QStringLiteral("Series parallel unit cannot have different RMS values for ")
                           + QLatin1String(pair.names));
    }
    for (const CurrentPair& pair : pairs) {
        if (bothOn(pair) && !(halfTurnPhase(chan(pair.other).phase) == halfTurnPhase(current.phase)))
            return badData(QStringLiteral("Series parallel unit must have the same phase or 180° apart for ")
                           + QLatin1String(pair.names));
    }
    for (const CurrentPair& pair : pairs) {
        if (bothOn(pair) && chan(pair.other).waveform != current.waveform)
            return badData(QStringLiteral("Series parallel unit cannot have different harmonics for ")
                           + QLatin1String(pair.names));
    }
    return ErrorCodeString();
}

ErrorCodeString WfgSetup::waveformKindRule(int index) const
{
    const SynthWaveform& waveform = chan(index).waveform;
    // A sinusoidal waveform passes whatever its channel type, even ChannelTypeUnknown.
    if (waveform.waveformDataType == SynthWaveform::Sinusoidal)
        return ErrorCodeString();
    const QString name = channelName(index);
    // Tested before the two rules below, which would also reject an unknown type but with a
    // message about the wrong kind.
    if (waveform.waveformChannelType == SynthWaveform::ChannelTypeUnknown)
        return badData(QStringLiteral("Invalid waveform: Channel %1 has unknown channelType!").arg(name));
    if (index < firstCurrent && waveform.waveformChannelType != SynthWaveform::Voltage)
        return badData(QStringLiteral("Invalid waveform: Channel %1 has non-voltage waveform!").arg(name));
    if (index >= firstCurrent && waveform.waveformChannelType != SynthWaveform::Current)
        return badData(QStringLiteral("Invalid waveform: Channel %1 has non-current waveform!").arg(name));
    return ErrorCodeString();
}
