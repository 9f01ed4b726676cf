#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>

// One comparison of a transformer under test (TUT) against the reference:
// the five inputs and, twice, the ratio correction factor, phase error,
// accuracy figures and transformer correction factor. The "Measured" variant
// takes the TUT channel as it is; the "Computed" one rebuilds the TUT phasor
// from the reference and the error channel, the comparator method proper.
// Angles in degrees, RMS values in the metrology result's units.
class YarloBoralt : public I_Jsonable
{
public:
    YarloBoralt() = default;
    // s, e, u: reference, error and TUT RMS; alpha: error-channel angle;
    // beta: TUT phase relative to the reference; vt: the TUT is a voltage
    // transformer. A zero TUT RMS gives infinite results, kept as they are.
    YarloBoralt(double s, double e, double u, double alpha, double beta, bool vt);
    // Defaults, then each key present with its JSON type; nothing is recomputed.
    explicit YarloBoralt(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Exact, field by field; a NaN equals a NaN so a record equals its copy.
    bool operator==(const YarloBoralt& other) const;
    bool operator!=(const YarloBoralt& other) const { return !(*this == other); }

    bool isVt = true;
    double rmsRef = 0;
    double rmsErrChan = 0;
    double rmsTutMeasured = 0;
    double phaseErrChan = 0;
    double phaseTutMeasured = 0;
    double rmsTutComputed = 0;
    double phaseTutComputed = 0; // [-180, 180)
    double rcfMeasured = 0;
    double phaseErrMeasured = 0; // phaseTutMeasured as handed in, not wrapped
    double acc1Measured = 0;     // ratio error, %
    double acc2Measured = 0;     // TCF error, %
    double accClassMeasured = 0;
    double tcf1Measured = 0; // |RCF|
    double tcf2Measured = 0; // TCF
    double tcfMeasured = 0;  // the larger of the two
    double rcfComputed = 0;
    double phaseErrComputed = 0;
    double acc1Computed = 0;
    double acc2Computed = 0;
    double accClassComputed = 0;
    double tcf1Computed = 0;
    double tcf2Computed = 0;
    double tcfComputed = 0;
    qint64 measurementId = 0; // key of a completed hold-and-measure summary, else 0
};

Q_DECLARE_METATYPE(YarloBoralt)
