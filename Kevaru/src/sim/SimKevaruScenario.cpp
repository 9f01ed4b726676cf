/*
 * Ties the scenario's fields to the keys of its JSON form and works out the primary currents
 * behind the configured secondaries. Small helpers each describe one nested structure, with its
 * keys and limits, and members() joins them into the description of the whole scenario. The
 * helpers take the fields by reference, so they must be given the scenario's own fields and not
 * copies. Loading goes from fromFile() through fromJson() to readJson(), and a refusal on the way
 * yields a default scenario.
 */
#include "SimKevaruScenario.h"

#include "sim/SimKevaruFaults.h"

namespace {
using S = SimKevaruScenario;
using M = SimScenarioMember;

// Lower limit for values that must not reach zero, such as a CT's secondary, which
// primaryCurrent() divides by.
constexpr double positive = M::positive;
constexpr double sensorMinDegC = -55;
constexpr double sensorMaxDegC = 125;

// [rms, degrees]
M phasor(S::Phasor& p)
{
    // The elements of an array have no key of their own, hence the empty names. The angle has no
    // limits, so -120 and 240 are both accepted.
    return M::array(QString(), {M::number(QString(), p.rms, 0), M::number(QString(), p.degrees)}, true);
}

M phasors(const QString& key, std::array<S::Phasor, 3>& values)
{
    return M::array(key, {phasor(values[0]), phasor(values[1]), phasor(values[2])});
}

// The -99 limit keeps 1 + ratioErrorPercent / 100 at 0.01 or more, so primaryCurrent() can divide
// by it.
M ct(S::Ct& ct)
{
    return M::object(QString(),
                     {M::number(QStringLiteral("primary"), ct.primary, positive),
                      M::number(QStringLiteral("secondary"), ct.secondary, positive),
                      M::number(QStringLiteral("ratioErrorPercent"), ct.ratioErrorPercent, -99),
                      M::number(QStringLiteral("phaseErrorDegrees"), ct.phaseErrorDegrees, -180, 180),
                      M::number(QStringLiteral("ratioErrorPercentPerOhm"), ct.ratioErrorPercentPerOhm),
                      M::number(QStringLiteral("phaseErrorDegreesPerOhm"), ct.phaseErrorDegreesPerOhm),
                      M::number(QStringLiteral("admittanceMilliSiemens"), ct.admittanceMilliSiemens, 0),
                      M::boolean(QStringLiteral("bypassed"), ct.bypassed)});
}

M probe(S::Probe& probe)
{
    // The phase indexes the three primaries from 0, so 2 is phase C. Several probes may name the
    // same phase, as no check here compares them.
    return M::object(QString(), {M::boolean(QStringLiteral("present"), probe.present),
                                 M::text(QStringLiteral("model"), probe.model),
                                 M::text(QStringLiteral("serial"), probe.serial),
                                 M::boolean(QStringLiteral("calibrated"), probe.calibrated),
                                 M::number(QStringLiteral("conversionFactor"), probe.conversionFactor, positive),
                                 M::integer(QStringLiteral("phase"), probe.phase, 0, 2),
                                 M::integer(QStringLiteral("turns"), probe.turns, 1, 10)});
}

M amplifier(S::Amplifier& amplifier)
{
    return M::object(QString(),
                     {M::number(QStringLiteral("countsPerAmpere"), amplifier.countsPerAmpere, positive),
                      M::number(QStringLiteral("phaseErrorDegrees"), amplifier.phaseErrorDegrees, -180, 180),
                      M::number(QStringLiteral("gainErrorPercent"), amplifier.gainErrorPercent, -99),
                      M::number(QStringLiteral("noiseAmps"), amplifier.noiseAmps, 0),
                      M::boolean(QStringLiteral("open"), amplifier.open)});
}

// T is deduced from both the array and the describing function, so a mismatched pair does not
// compile.
template<typename T>
M three(const QString& key, std::array<T, 3>& values, M (*element)(T&))
{
    return M::array(key, {element(values[0]), element(values[1]), element(values[2])});
}

// The longer name matters: inside members() a plain "meter" would find the field and hide this
// function. The same holds for unitMember().
M meterMember(S::Meter& meter)
{
    // The pulse input's range 0 to 4 matches the five status inputs of SimKevaruPhysics and must
    // change with them.
    return M::object(QStringLiteral("meter"),
                     {M::number(QStringLiteral("kt"), meter.kt, positive),
                      M::number(QStringLiteral("errorPercent"), meter.errorPercent, -99, 1000),
                      M::integer(QStringLiteral("pulseInput"), meter.pulseInput, 0, 4),
                      M::number(QStringLiteral("pulseWidthMs"), meter.pulseWidthMs, positive)});
}

M sensor(const QString& key, double& degC)
{
    return M::number(key, degC, sensorMinDegC, sensorMaxDegC);
}

M unitMember(S::Unit& u)
{
    return M::object(
        QStringLiteral("unit"),
        {sensor(QStringLiteral("somDegC"), u.somDegC),
         sensor(QStringLiteral("burdenDegC"), u.burdenDegC),
         sensor(QStringLiteral("adc0DegC"), u.adc0DegC),
         sensor(QStringLiteral("adc1DegC"), u.adc1DegC),
         sensor(QStringLiteral("gpsDegC"), u.gpsDegC),
         M::array(QStringLiteral("ctDegC"),
                  {sensor(QString(), u.ctDegC[0]), sensor(QString(), u.ctDegC[1]), sensor(QString(), u.ctDegC[2])}),
         M::boolean(QStringLiteral("batteryPresent"), u.batteryPresent),
         M::number(QStringLiteral("batteryPercent"), u.batteryPercent, 0, 100),
         M::number(QStringLiteral("batteryMilliamps"), u.batteryMilliamps, -32768, 32767),
         M::number(QStringLiteral("latitude"), u.latitude, -90, 90),
         M::number(QStringLiteral("longitude"), u.longitude, -180, 180),
         M::boolean(QStringLiteral("dhcp"), u.dhcp),
         M::integer(QStringLiteral("lightSensorRaw"), u.lightSensorRaw, 0, 65535),
         M::text(QStringLiteral("macAddress"), u.macAddress),
         // Only a plain name becomes a drive: SimKevaru checks it.
         M::text(QStringLiteral("usbDrive"), u.usbDrive)});
}
}

// The field defaults leave all three probes on phase 0 with no serial, so each gets its own phase
// here, and serials SIM-PRB-A to SIM-PRB-C. Amplifier 0 keeps the default counts per ampere.
SimKevaruScenario::SimKevaruScenario()
{
    const char* letters = "ABC";
    for (int p = 0; p < 3; ++p) {
        probes[size_t(p)].phase = p;
        probes[size_t(p)].serial = QStringLiteral("SIM-PRB-%1").arg(QLatin1Char(letters[p]));
    }
    // IB and IC share one calibration value in the default calibration.
    amplifiers[1].countsPerAmpere = 9711.968955390756;
    amplifiers[2].countsPerAmpere = 9711.968955390756;
}

// Undoes the CT's errors to get from secondary to primary. With 200:5, a secondary of 2.5 A at 0
// degrees, a ratio error of 2 % and a phase error of 1 degree, the primary is 2.5 * 40 / 1.02,
// about 98.04 A, at -1 degree. The errors per ohm of burden are not applied here.
S::Phasor SimKevaruScenario::primaryCurrent(int phase) const
{
    const Ct& ct = cts[size_t(phase)];
    const Phasor secondary = currents[size_t(phase)];
    // The fields are public, so code can set a secondary of 0 past the JSON limits; the primary is
    // then 0 instead of a division by zero.
    const double ratio = ct.secondary != 0 ? ct.primary / ct.secondary : 0;
    return {secondary.rms * ratio / (1 + ct.ratioErrorPercent / 100), secondary.degrees - ct.phaseErrorDegrees};
}

QVector<SimScenarioMember> SimKevaruScenario::members()
{
    return {M::text(QStringLiteral("service"), service),
            M::number(QStringLiteral("frequency"), frequency, 40, 70),
            phasors(QStringLiteral("voltages"), voltages),
            phasors(QStringLiteral("currents"), currents),
            three(QStringLiteral("cts"), cts, ct),
            three(QStringLiteral("probes"), probes, probe),
            three(QStringLiteral("amplifiers"), amplifiers, amplifier),
            meterMember(meter),
            unitMember(unit),
            M::boolean(QStringLiteral("burdenAdapter"), burdenAdapter)};
}

const SimFaultCatalogue& SimKevaruScenario::faultCatalogue() const
{
    return SimKevaruFaults::catalogue();
}

SimKevaruScenario SimKevaruScenario::fromJson(const QJsonObject& o, ErrorCodeString* error)
{
    SimKevaruScenario s;
    const ErrorCodeString read = s.readJson(o);
    // Written on success too, so a caller's earlier error does not linger.
    if (error)
        *error = read;
    // A refused object may have filled some fields of s already, so a fresh scenario is returned
    // in its place.
    return read.errorCode == ERR_NONE ? s : SimKevaruScenario();
}

SimKevaruScenario SimKevaruScenario::fromFile(const QString& path, ErrorCodeString* error)
{
    QJsonObject o;
    const ErrorCodeString readable = readFileObject(path, o);
    if (readable.errorCode != ERR_NONE) {
        if (error)
            *error = readable;
        return SimKevaruScenario();
    }
    // From here on fromJson() sets the error, for success as well as refusal.
    return fromJson(o, error);
}
