/*
 * Derives impedance, power factor and powers from one voltage, current and phase reading, and
 * turns the reactance into an equivalent inductance or capacitance on request. The derived members
 * are set once, in the measuring constructor; changing voltage or current afterwards does not
 * update them. JSON input is taken over as it stands.
 */
#include "Projects/Yarlo/YarloBurden.h"

#include "Common/structs/db/RecordFields.h"

#include <cmath>
#include <tuple>

namespace {
constexpr double yarloBurdenPi = 3.141592653589793;
// The console always reckons its burden at 60 Hz.
constexpr double omega60 = 376.99111843077515;

constexpr auto burdenFields = std::make_tuple(
    recordField("voltage", &YarloBurden::voltage),
    recordField("current", &YarloBurden::current),
    recordField("impedancePhase", &YarloBurden::impedancePhase),
    recordField("impedance", &YarloBurden::impedance),
    recordField("impedanceReal", &YarloBurden::impedanceReal),
    recordField("impedanceReactive", &YarloBurden::impedanceReactive),
    recordField("realPower", &YarloBurden::realPower),
    recordField("reactivePower", &YarloBurden::reactivePower),
    recordField("apparentPower", &YarloBurden::apparentPower),
    recordField("pf", &YarloBurden::pf),
    recordField("measurementId", &YarloBurden::measurementId));
}

YarloBurden::YarloBurden(double v, double i, double phDiff) : voltage(v), current(i), impedancePhase(phDiff)
{
    // For 10 V, 5 A and 60 degrees the impedance is 2 ohms, the resistance 1 and the reactance
    // 1.732, with 50 VA, 25 W and 43.3 var.
    impedance = v / i;
    const double radians = phDiff / 180 * yarloBurdenPi;
    const double c = std::cos(radians);
    const double sn = std::sin(radians);
    // The cosine is the same for 60 and -60 degrees, so only the reactive members tell inductive
    // from capacitive.
    pf = c;
    apparentPower = v * i;
    impedanceReal = impedance * c;
    impedanceReactive = impedance * sn;
    realPower = c * apparentPower;
    reactivePower = sn * apparentPower;
}

YarloBurden::YarloBurden(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, burdenFields);
}

QJsonObject YarloBurden::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, burdenFields);
    return object;
}

double YarloBurden::getHenries() const
{
    // A reactance of 1.732 ohms gives about 4.59 mH. A NaN fails the comparison and comes out as
    // NaN.
    return impedanceReactive < 0 ? 0 : impedanceReactive / omega60;
}

double YarloBurden::getFarads() const
{
    // Zero reactance must take the first branch, which keeps it out of the divisor. At -1.732 ohms
    // the result is about 1.53 mF.
    return impedanceReactive >= 0 ? 0 : 1 / (std::abs(impedanceReactive) * 2 * yarloBurdenPi * 60);
}

bool YarloBurden::operator==(const YarloBurden& other) const
{
    return RecordFields::equal(*this, other, burdenFields);
}
