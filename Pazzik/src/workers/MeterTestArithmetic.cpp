/*
 * Holds stateless helpers that copy live metrology into a result, pick its reference energy and
 * judge the meter against it.
 */
#include "workers/MeterTestArithmetic.h"

#include "Common/rules/MetrologySnapshot.h"

#include <QDebug>

#include <cmath>

qint32 MeterTestArithmetic::updateMetResults(const MetTdResults& td, const MetFdResults& fd, MetrologyResult& r)
{
    MetrologySnapshot::fill(td, fd, r);
    r.frequency = td.getFrequency();
    r.seconds = td.getPeriod();
    r.pulses = td.getNumPulses();
    return r.pulses;
}

double MeterTestArithmetic::referenceEnergy(const MeterTestResult& result)
{
    switch (result.measureType) {
    case TestSetup::Wh: return result.metrologyResult.totalWh;
    case TestSetup::VARh: return result.metrologyResult.totalVarh;
    case TestSetup::VAh: return result.metrologyResult.totalVah;
    default:
        qWarning() << Q_FUNC_INFO << "Unknown mType";
        return result.metrologyResult.totalWh;
    }
}

void MeterTestArithmetic::evaluate(MeterTestResult& result, double reference)
{
    const double ref = std::fabs(reference);
    // Catches zero, infinity and NaN before the division; the 0 percent stored here therefore goes
    // with a failed test.
    if (ref == 0 || !std::isfinite(ref)) {
        result.percentError = 0;
        result.passed = false;
        return;
    }
    // Measured 99.5 against a reference of 100 or -100 gives -0.5 percent, which passes at a
    // tolerance of 0.5.
    result.percentError = (result.meterMeasured - ref) * 100.0 / ref;
    result.passed = std::fabs(result.percentError) <= result.tolerance;
}
