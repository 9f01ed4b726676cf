/*
 * Decides whether a test may start now and whether a sequence can run on this unit at all. Both
 * methods only query the bench and the sequence, and answer with the first rule that is broken, or
 * with an empty error code when none is. The order of the rules therefore decides which message
 * the operator sees.
 */
#include "workers/SequenceRules.h"

#include "workers/I_KevaruBench.h"

#include <QDebug>

#include <cmath>

namespace {
using S = KevaruStatus;
}

// Faults of the unit are tested before the operating mode, so a faulty unit that is also busy
// reports the fault. Only the mode test answers ERR_BUSY; the others answer ERR_INTERNAL, which
// lets callers tell the two apart.
ErrorCodeString SequenceRules::readyToRun(bool redo) const
{
    if (!bench.initializationErrors().isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                 + bench.initializationErrors().first().toString());
    if (bench.metCalibrationVerdict().errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix MET error and try again.\r\n\r\n") + bench.metCalibrationVerdict().toString());
    if (bench.wfgCalibrationVerdict().errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix WFG error and try again.\r\n\r\n") + bench.wfgCalibrationVerdict().toString());
    if (bench.unitStatus().unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is too hot right now. Please let it cool off!"));
    const S::ZV_OPERATING_MODE mode = bench.unitStatus().operatingMode;
    // Pulse align does not count as busy, so a new test can take over from it. A running sequence
    // passes only for a redo.
    const bool allowed = mode == S::ZV_MODE_IDLE || mode == S::ZV_MODE_PULSE_ALIGN
                         || (redo && mode == S::ZV_MODE_SEQUENCE);
    if (!allowed)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    return ErrorCodeString();
}

// Each rule has its own pass over the setups, so the kind of error outranks its position: an
// unsupported test in the fifth setup is reported before a bad waveform in the first.
ErrorCodeString SequenceRules::checkSequence(const Sequence& sequence) const
{
    if (sequence.deviceType != Sequence::FEXO19)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The selected sequence is not compatible with this device!"));
    const ErrorCodeString invalid = sequence.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    for (const TestSetup& setup : sequence.setups) {
        // Meter readings and VT ratio and burden have no procedure on this
        // unit: refused here rather than met half-way through a sequence.
        if (setup.testType == TestSetup::MeterReadings || setup.testType == TestSetup::VtRatioAndBurden) {
            // A setup without a tag is named by its test type, so that the message still points to
            // something.
            const QString name = setup.mtTag.isEmpty() ? TestSetup::toTestTypeString(setup.testType) : setup.mtTag;
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test setup '%1' is a test this unit cannot run").arg(name));
        }
    }
    for (const TestSetup& setup : sequence.setups) {
        if (!setup.isMeterTest())
            continue;
        const ErrorCodeString wrong = bench.checkWfgSetup(setup.wfgSetupName, setup.wfgSetup);
        if (wrong.errorCode != ERR_NONE)
            return wrong;
    }
    for (const TestSetup& setup : sequence.setups) {
        const bool counted = setup.testType == TestSetup::MeterAccuracy || setup.testType == TestSetup::MeterTimeRun
                             || setup.testType == TestSetup::MeterEnergyDelivery;
        if (!counted || setup.wfgSetupName != QLatin1String("ADV"))
            continue;
        const double seconds = bench.secondsPerPulse(WfgTarget(setup.wfgSetup), setup.mtMeasureType);
        // The absolute value lets reverse energy through: -20 seconds per pulse passes, 1500 does
        // not. NaN and infinity fail the test as well, so a waveform that delivers no energy of
        // the measured kind ends in the error below.
        if (std::fabs(seconds) <= 1000.0 && std::isfinite(seconds))
            continue;
        const QString text = QStringLiteral("Test setup '%1' is invalid because advanced setup will deliver little to no ");
        switch (setup.mtMeasureType) {
        case TestSetup::Wh:
            return ErrorCodeString(ERR_BAD_DATA, text.arg(setup.mtTag) + QStringLiteral("Wh"));
        case TestSetup::VARh:
            return ErrorCodeString(ERR_BAD_DATA, text.arg(setup.mtTag) + QStringLiteral("VARh"));
        case TestSetup::VAh:
            return ErrorCodeString(ERR_BAD_DATA, text.arg(setup.mtTag) + QStringLiteral("VAh"));
        default:
            qWarning() << Q_FUNC_INFO << "This should never happen";
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid mType!"));
        }
    }
    return ErrorCodeString();
}
