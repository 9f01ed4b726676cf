/*
 * Works out how far a transformer under test departs from the reference, once from its own channel
 * and once from a phasor rebuilt out of the reference and the error channel. The main constructor
 * stores the inputs, rebuilds the phasor, then passes each ratio and phase through the same
 * helper, so both sets of figures follow the same formulas. JSON and comparison use a single field
 * list and recompute nothing.
 */
#include "Projects/Yarlo/YarloBoralt.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/db/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
constexpr double pi = 3.141592653589793;

// A member missing from this list would be neither saved, read nor compared.
constexpr auto boraltFields = std::make_tuple(
    recordField("isVt", &YarloBoralt::isVt),
    recordField("rmsRef", &YarloBoralt::rmsRef),
    recordField("rmsErrChan", &YarloBoralt::rmsErrChan),
    recordField("rmsTutMeasured", &YarloBoralt::rmsTutMeasured),
    recordField("phaseErrChan", &YarloBoralt::phaseErrChan),
    recordField("phaseTutMeasured", &YarloBoralt::phaseTutMeasured),
    recordField("rmsTutComputed", &YarloBoralt::rmsTutComputed),
    recordField("phaseTutComputed", &YarloBoralt::phaseTutComputed),
    recordField("rcfMeasured", &YarloBoralt::rcfMeasured),
    recordField("phaseErrMeasured", &YarloBoralt::phaseErrMeasured),
    recordField("acc1Measured", &YarloBoralt::acc1Measured),
    recordField("acc2Measured", &YarloBoralt::acc2Measured),
    recordField("accClassMeasured", &YarloBoralt::accClassMeasured),
    recordField("tcf1Measured", &YarloBoralt::tcf1Measured),
    recordField("tcf2Measured", &YarloBoralt::tcf2Measured),
    recordField("tcfMeasured", &YarloBoralt::tcfMeasured),
    recordField("rcfComputed", &YarloBoralt::rcfComputed),
    recordField("phaseErrComputed", &YarloBoralt::phaseErrComputed),
    recordField("acc1Computed", &YarloBoralt::acc1Computed),
    recordField("acc2Computed", &YarloBoralt::acc2Computed),
    recordField("accClassComputed", &YarloBoralt::accClassComputed),
    recordField("tcf1Computed", &YarloBoralt::tcf1Computed),
    recordField("tcf2Computed", &YarloBoralt::tcf2Computed),
    recordField("tcfComputed", &YarloBoralt::tcfComputed),
    recordField("measurementId", &YarloBoralt::measurementId));

struct RatioFigures
{
    double acc1;
    double acc2;
    double accClass;
    double tcf1;
    double tcf2;
    double tcf;
};

// The TUT phase in minutes over 2600 is the phase-angle term of the TCF at
// 0.6 power factor lagging. A leading secondary current makes a meter run
// fast, a leading secondary voltage slow: hence the opposite signs.
RatioFigures ratioFigures(double rcf, double phase180, bool vt)
{
    // Degrees become minutes first: 0.4333 degrees is 26 minutes, so p is 0.01.
    const double p = phase180 * 60 / 2600;
    RatioFigures f{};
    if (vt) {
        // With rcf 1.002 and p 0.01 a voltage transformer gets acc1 0.2, acc2 1.2 and tcf2 1.012.
        f.acc1 = std::abs(1 - rcf) * 100;
        f.acc2 = std::abs(1 - rcf - p) * 100;
        f.tcf2 = std::abs(rcf + p);
    } else {
        // The same rcf and p give a current transformer acc1 0.2, acc2 0.8 and tcf2 0.992.
        f.acc1 = std::abs(rcf - 1) * 100;
        f.acc2 = std::abs(rcf - 1 - p) * 100;
        f.tcf2 = std::abs(rcf - p);
    }
    f.tcf1 = std::abs(rcf);
    // The worse of the two errors counts, 1.2 or 0.8 in those examples.
    f.accClass = std::max(f.acc1, f.acc2);
    f.tcf = std::max(f.tcf1, f.tcf2);
    return f;
}
}

YarloBoralt::YarloBoralt(double s, double e, double u, double alpha, double beta, bool vt)
    : isVt(vt), rmsRef(s), rmsErrChan(e), rmsTutMeasured(u), phaseErrChan(alpha), phaseTutMeasured(beta)
{
    // The rebuilt TUT by the law of cosines: an error angle of -180 adds the
    // error to the reference, 0 takes it away.
    const double suplAngle = (180 - alpha) * pi / 180;
    // The reference lies on the real axis, so the angle of the sum is already the phase relative
    // to it. With s 4, e 3 and alpha 90 the sum is 4 + 3i, at 36.87 degrees.
    const double real = s + e * std::cos(suplAngle);
    const double imag = e * std::sin(suplAngle);
    phaseTutComputed = wrapPhase180(std::atan2(imag, real) * 180 / pi);
    // This is the length of that same sum, since cos(180 - alpha) is -cos(alpha); the example
    // gives 5, and so an rcfComputed of 0.8.
    rmsTutComputed = std::sqrt(e * e + s * s - 2 * s * e * std::cos(alpha * pi / 180));

    rcfMeasured = s / u;
    phaseErrMeasured = beta;
    // The phase is wrapped for the figures only: a beta of 359.9 must count as -0.1 degrees, or
    // the phase term would be enormous.
    const RatioFigures measured = ratioFigures(rcfMeasured, wrapPhase180(beta), vt);
    acc1Measured = measured.acc1;
    acc2Measured = measured.acc2;
    accClassMeasured = measured.accClass;
    tcf1Measured = measured.tcf1;
    tcf2Measured = measured.tcf2;
    tcfMeasured = measured.tcf;

    rcfComputed = s / rmsTutComputed;
    phaseErrComputed = phaseTutComputed;
    // No wrapping here, as phaseTutComputed was wrapped when it was set.
    const RatioFigures computed = ratioFigures(rcfComputed, phaseTutComputed, vt);
    acc1Computed = computed.acc1;
    acc2Computed = computed.acc2;
    accClassComputed = computed.accClass;
    tcf1Computed = computed.tcf1;
    tcf2Computed = computed.tcf2;
    tcfComputed = computed.tcf;
}

YarloBoralt::YarloBoralt(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, boraltFields);
}

QJsonObject YarloBoralt::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, boraltFields);
    return object;
}

bool YarloBoralt::operator==(const YarloBoralt& other) const
{
    return RecordFields::equal(*this, other, boraltFields);
}
