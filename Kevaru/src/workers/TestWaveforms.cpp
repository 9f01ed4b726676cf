#include "workers/TestWaveforms.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"

#include <QDebug>

#include <cmath>
#include <complex>
#include <limits>

namespace {
using Phasor = std::complex<double>;

constexpr double degToRad = M_PI / 180.0;
constexpr int channelA = 3;
constexpr int channelB = 4;
constexpr int channelC = 5;

enum class Base { Nominal, PowerFactor, Given };

// Which currents a named waveform keeps and which it cuts to a tenth.
struct NamedWaveform
{
    const char* name;
    Base base;
    bool keep[3];
    bool tenth[3];
};

// clang-format off
const NamedWaveform namedWaveforms[] = {
    {"FL",   Base::Nominal,     {true,  true,  true},  {false, false, false}},
    {"RFL",  Base::Nominal,     {true,  true,  true},  {false, false, false}},
    {"LL",   Base::Nominal,     {true,  true,  true},  {true,  true,  true}},
    {"RLL",  Base::Nominal,     {true,  true,  true},  {true,  true,  true}},
    {"PF",   Base::PowerFactor, {true,  true,  true},  {false, false, false}},
    {"PFL",  Base::PowerFactor, {true,  true,  true},  {true,  true,  true}},
    {"CL",   Base::Nominal,     {false, false, false}, {false, false, false}},
    {"CR",   Base::Nominal,     {false, false, false}, {false, false, false}},
    {"AFL",  Base::Nominal,     {true,  false, false}, {false, false, false}},
    {"ALL",  Base::Nominal,     {true,  false, false}, {true,  false, false}},
    {"APF",  Base::PowerFactor, {true,  false, false}, {false, false, false}},
    {"APFL", Base::PowerFactor, {true,  false, false}, {true,  false, false}},
    {"BFL",  Base::Nominal,     {false, true,  false}, {false, false, false}},
    {"BLL",  Base::Nominal,     {false, true,  false}, {false, true,  false}},
    {"BPF",  Base::PowerFactor, {false, true,  false}, {false, false, false}},
    {"BPFL", Base::PowerFactor, {false, true,  false}, {false, true,  false}},
    {"CFL",  Base::Nominal,     {false, false, true},  {false, false, false}},
    {"CLL",  Base::Nominal,     {false, false, true},  {false, false, true}},
    {"CPF",  Base::PowerFactor, {false, false, true},  {false, false, false}},
    {"CPFL", Base::PowerFactor, {false, false, true},  {false, false, true}},
};
// clang-format on

const NamedWaveform* findNamed(const QString& name)
{
    for (const NamedWaveform& row : namedWaveforms) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

Phasor sitePhasor(const QVector<MetFdChanStat>& averages, int chan)
{
    if (chan >= averages.size())
        return Phasor();
    return std::polar(averages[chan].acRms, averages[chan].phase * degToRad);
}

double sitePhase(const QVector<MetFdChanStat>& averages, int chan)
{
    return chan < averages.size() ? averages[chan].phase : 0.0;
}

double angleOf(const Phasor& p)
{
    return TestWaveforms::wrap360(std::arg(p) / degToRad);
}

Phasor currentPhasor(const WfgSetup& setup, int chan)
{
    const WChanSetup_const c = setup.chan(chan);
    return std::polar(c.rms, c.phase * degToRad);
}
}

double TestWaveforms::wrap360(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

double TestWaveforms::wrap180(double degrees)
{
    return wrap360(degrees + 180.0) - 180.0;
}

void TestWaveforms::updateWfgSetup(const QString& name, WfgSetup& setup, const Service& service, double meterTA,
                                   const QVector<MetFdChanStat>& siteAverages)
{
    if (const NamedWaveform* named = findNamed(name)) {
        const double frequency = setup.frequency;
        setup = named->base == Base::PowerFactor ? WfgSetup::PF(service) : WfgSetup(service);
        setup.frequency = frequency;
        for (int phase = 0; phase < 3; ++phase) {
            WChanSetup current = setup.chan(channelA + phase);
            if (!named->keep[phase])
                current.clear();
            else if (named->tenth[phase])
                current.rms /= 10.0;
        }
    }
    setup.clearVoltages();
    if (name != QLatin1String("ADV"))
        phaseChange(name, setup, service, siteAverages);
    if (name == QLatin1String("RFL") || name == QLatin1String("RLL")) {
        for (int chan = channelA; chan <= channelC; ++chan) {
            WChanSetup current = setup.chan(chan);
            if (current.rms != 0)
                current.phase = wrap360(current.phase + 180.0);
        }
    }
    for (int chan = channelA; chan <= channelC; ++chan) {
        WChanSetup current = setup.chan(chan);
        if (current.rms < 0)
            current.rms = meterTA * std::fabs(current.rms);
    }
}

void TestWaveforms::phaseChange(const QString& name, WfgSetup& setup, const Service& service,
                                const QVector<MetFdChanStat>& siteAverages)
{
    const bool lagging = name.contains(QLatin1String("PF"));
    const double a = lagging ? 60.0 : 0.0;
    const Phasor z = lagging ? Phasor(100.0, 0.4594407462 * 376.99111843077515) : Phasor(100.0, 0.0);
    const double zAngle = std::arg(z) / degToRad;
    const Phasor va = sitePhasor(siteAverages, 0);
    const Phasor vb = sitePhasor(siteAverages, 1);
    const Phasor vc = sitePhasor(siteAverages, 2);
    const double pa = sitePhase(siteAverages, 0);
    const double pb = sitePhase(siteAverages, 1);
    const double pc = sitePhase(siteAverages, 2);
    double& phaseA = setup.phaseIa;
    double& phaseB = setup.phaseIb;
    double& phaseC = setup.phaseIc;
    const QString service_ = service.serviceName();
    const auto is = [&](const char* n) { return service_ == QLatin1String(n); };

    if (is("2-Wire, 1 Ph")) {
        phaseA = a + pa;
    } else if (is("3-Wire, 1 Ph")) {
        const double theta = angleOf(va - vc) + zAngle;
        phaseA = theta;
        phaseC = theta + 180.0;
    } else if (is("4-Wire, Wye (2V2I)")) {
        const bool cAbove180 = pc > 180.0;
        phaseA = a + pa + (cAbove180 ? -30.0 : 30.0);
        phaseC = a + pc + (cAbove180 ? 30.0 : -30.0);
    } else if (is("3-Wire, Delta CG")) {
        const Phasor iac = (va - vc) / z;
        const Phasor i1 = -va / z;
        const Phasor i3 = vc / z;
        phaseA = angleOf(iac - i1);
        phaseC = angleOf(i3 - iac);
    } else if (is("3-Wire, Network")) {
        phaseA = a + pa;
        phaseC = a + pc;
    } else if (is("4-Wire, Wye (2V3I)")) {
        phaseA = a + pa;
        phaseC = a + pc;
        phaseB = angleOf(currentPhasor(setup, channelA) + currentPhasor(setup, channelC));
    }

    if (is("4-Wire, Wye")) {
        phaseA = a + pa;
        phaseB = a + pb;
        phaseC = a + pc;
    } else if (is("4-Wire, Delta") || is("4-Wire, Delta (3V2I)")) {
        const Phasor iac = (va - vc) / z;
        const Phasor iba = (vb - va) / z;
        const Phasor icb = (vc - vb) / z;
        phaseA = angleOf(iac - iba);
        phaseB = angleOf(iba - icb);
        phaseC = angleOf(icb - iac);
    }
}

double TestWaveforms::totalPower(const WfgSetup& setup, TestSetup::MeasureType measureType, qint32 meterForm,
                                 const QVector<MetFdChan>& siteInstant)
{
    const MeterFormInfo form(static_cast<unsigned char>(meterForm));
    const auto voltage = [&](int chan) {
        const int index = std::abs(chan);
        if (index >= siteInstant.size())
            return Phasor();
        return std::polar(siteInstant[index].acRms, siteInstant[index].phase * degToRad);
    };
    const auto current = [&](int chan) {
        return chan >= 0 && chan < I_WfgChannelRecord::channelCount ? currentPhasor(setup, chan) : Phasor();
    };
    double total = 0;
    for (int pair = 0; pair < 3; ++pair) {
        const MetPowerPair p = form.powerPair(pair);
        if (!p.ena)
            continue;
        Phasor v = voltage(p.v1);
        if (p.v2 != NA)
            v -= voltage(p.v2);
        Phasor i = current(p.i1);
        if (p.i2 != NA)
            i -= current(p.i2);
        const double theta = wrap180((std::arg(i) - std::arg(v)) / degToRad) * degToRad;
        const double magnitude = std::abs(v) * std::abs(i) * p.f;
        switch (measureType) {
        case TestSetup::Wh:
            total += magnitude * std::cos(theta);
            break;
        case TestSetup::VARh:
            total += magnitude * std::sin(theta);
            break;
        case TestSetup::VAh:
            total += magnitude;
            break;
        default:
            qWarning() << Q_FUNC_INFO << "This should never happen";
            break;
        }
    }
    return total;
}

double TestWaveforms::secondsPerPulse(double kt, double power)
{
    const double whPerSecond = std::fabs(power) / 3600.0;
    if (whPerSecond == 0)
        return std::numeric_limits<double>::infinity();
    return kt / whPerSecond;
}
