/*
 * Decides whether a requested set-up can be played, and answers with the first error met or an
 * empty result. The work is done on a copy in which primaries that are off have taken over the
 * set-up of their parallel channels, just as synthesis does it, so the check sees the channels
 * that would really be driven. Frequency is judged first, then the channels in order, each going
 * from its waveform through sign, limits and primary match to the amplitude code. Nothing is kept
 * between calls.
 */
#include "Linux/workers/WfgSetupCheck.h"

#include "Linux/workers/WfgSynthesis.h"

#include <QDebug>

#include <cmath>

namespace {
using ChanCal = WfgCalibration::WfgChanCalibration;

// Six significant digits without trailing zeros, so a limit of 45.0 reads "45" and 0.01 reads
// "0.01" in the messages.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

ErrorCodeString unknownType()
{
    qCritical() << Q_FUNC_INFO << "This should never happen!";
    return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unknown channel type"));
}

// Both kinds are rated in amps; the remaining known kinds are treated as voltage outputs by the
// callers, which sort out empty and unknown kinds first.
bool isCurrentOutput(ChanCal::WfgChannelTypes type)
{
    return type == ChanCal::WfgCurrentChannel || type == ChanCal::WfgParallelCurrentChannel;
}

// The limits of a calibrated channel by its kind.
ErrorCodeString limitsOf(int chan, double rms, ChanCal::WfgChannelTypes type, const WfgLimits& limits)
{
    // Relies on the parallel-current kind being the highest valid value of the enum: a kind added
    // after it would be refused here and in waveformKind.
    if (type > ChanCal::WfgParallelCurrentChannel)
        return unknownType();
    if (type == ChanCal::WfgEmptyChannel)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("This unit cannot enable channel %1").arg(chan));
    const bool current = isCurrentOutput(type);
    const double high = current ? limits.maxCurrent : limits.maxVoltage;
    const double low = current ? limits.minCurrent : limits.minVoltage;
    const QString units = current ? QStringLiteral(" Amps") : QStringLiteral(" Volts");
    // Both limits are inclusive: with the default maximum, 350 V passes and 350.5 V is refused.
    // Zero never gets here, because checkChannel returns earlier for a channel that is off.
    if (rms > high)
        return ErrorCodeString(ERR_RMS_TOO_HIGH, QStringLiteral("This product cannot exceed ") + number(high) + units);
    if (rms < low)
        return ErrorCodeString(ERR_RMS_TOO_LOW, (current ? QStringLiteral("Current must be at least ")
                                                         : QStringLiteral("Voltage must be at least "))
                                                    + number(low) + units
                                                    + QStringLiteral(".\nSetting to 0 disables the channel"));
    return ErrorCodeString();
}

// Compares a parallel channel with its primary by exact values. It needs the set-up after
// fillIdlePrimaries: a primary that was off then holds a copy of the parallel channel and matches
// it, instead of failing on an RMS of 0.
ErrorCodeString matchesPrimary(const WfgSetup& setup, int chan, int primary)
{
    const WChanSetup_const channel = setup.chan(chan);
    const WChanSetup_const main = setup.chan(primary);
    if (channel.rms != main.rms)
        return ErrorCodeString(ERR_PARALLEL_CURRENT_AMPLITUDE, QStringLiteral("RMS of current channels must be the same"));
    // Opposite phase is accepted from either side: 90 against -90 gives 180, and -90 against 90
    // gives -180.
    const double difference = channel.phase - main.phase;
    if (difference != 0 && difference != 180 && difference != -180)
        return ErrorCodeString(ERR_PARALLEL_CURRENT_PHASE,
                               QStringLiteral("Phase of current channels must be the same or 180 deg. apart"));
    if (channel.waveform != main.waveform)
        return ErrorCodeString(ERR_PARALLEL_CURRENT_FILE, QStringLiteral("File of current channels must be the same"));
    return ErrorCodeString();
}

ErrorCodeString waveformKind(const SynthWaveform& waveform, ChanCal::WfgChannelTypes type, const QString& name)
{
    if (type == ChanCal::WfgEmptyChannel || type > ChanCal::WfgParallelCurrentChannel)
        return unknownType();
    // A sine fits a voltage and a current output alike, so its declared channel type is not looked
    // at.
    if (waveform.waveformDataType == SynthWaveform::Sinusoidal)
        return ErrorCodeString();
    if (isCurrentOutput(type)) {
        if (waveform.waveformChannelType != SynthWaveform::Current)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expecting Current waveform for channel ") + name);
    } else if (waveform.waveformChannelType != SynthWaveform::Voltage) {
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expecting Voltage waveform for channel ") + name);
    }
    return ErrorCodeString();
}
}

ErrorCodeString WfgSetupCheck::verify(const WfgSetup& cdefs, const WfgCalibration& cal, const WfgLimits& limits,
                                      quint32 dataPointMask)
{
    // The caller's set-up stays as it was; the filling below writes into this copy. A primary
    // filled this way also goes through the limits of its own calibration.
    WfgSetup tmp = cdefs;
    WfgSynthesis::fillIdlePrimaries(tmp, cal);
    if (tmp.frequency < limits.minFreq || tmp.frequency > limits.maxFreq)
        return ErrorCodeString(ERR_FREQUENCY, QStringLiteral("Frequency must be from ") + number(limits.minFreq)
                                                  + QStringLiteral(" to ") + number(limits.maxFreq)
                                                  + QStringLiteral(" Hz"));
    for (int c = 0; c < WfgWaveformSet::channels; ++c) {
        const ErrorCodeString result = checkChannel(tmp, c, cal, limits, dataPointMask);
        if (result.errorCode != ERR_NONE)
            return result;
    }
    return ErrorCodeString();
}

ErrorCodeString WfgSetupCheck::checkChannel(const WfgSetup& setup, int chan, const WfgCalibration& cal,
                                            const WfgLimits& limits, quint32 dataPointMask)
{
    const QString name = I_WfgChannelRecord::channelName(chan);
    const WChanSetup_const channel = setup.chan(chan);
    // Comes before the test for an RMS of 0, so a broken waveform is reported even on a channel
    // that is off.
    const ErrorCodeString waveform = channel.waveform.isValid(false);
    if (waveform.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Channel ") + name + QStringLiteral(" waveform is invalid: ")
                                                 + waveform.errorString);
    if (channel.rms == 0)
        return ErrorCodeString();
    // Has to precede the limits, or a negative value would be reported as too low.
    if (channel.rms < 0)
        return ErrorCodeString(ERR_NEGATIVE_RMS, QStringLiteral("RMS cannot be negative"));

    const ChanCal chanCal = WfgSynthesis::channelCal(cal, chan);
    // The limits depend on the calibrated kind of the channel, so they are skipped while the unit
    // has no calibration.
    if (cal.calibrated) {
        const ErrorCodeString limit = limitsOf(chan, channel.rms, chanCal.type, limits);
        if (limit.errorCode != ERR_NONE)
            return limit;
    }
    if (chanCal.type == ChanCal::WfgParallelCurrentChannel) {
        const ErrorCodeString parallel = matchesPrimary(setup, chan, chanCal.priCurrentChan);
        if (parallel.errorCode != ERR_NONE)
            return parallel;
    }
    // engUnits converts RMS to amplitude codes. The product is rounded up because chooseAmplitude
    // may round up too: with a mask of 4095, a product of 4094.2 needs code 4095 and passes, while
    // 4095.1 needs 4096 and is refused.
    if (std::ceil(chanCal.engUnits * channel.rms) > double(dataPointMask))
        return ErrorCodeString(ERR_MAX_DAC_VALUE, QStringLiteral("Cannot exceed max DAC value"));
    return waveformKind(channel.waveform, chanCal.type, name);
}
