#pragma once

#include <QList>
#include <QPointF>
#include <QString>

// The accuracy limit of a current transformer as drawn against phase error
// (x, minutes) and ratio error (y, percent): a parallelogram whose horizontal
// sides lie at plus and minus the ratio limit A and whose slanted sides tie
// 0.15 % to 7.8 minutes (52 minutes per percent), so that a class's phase
// limit grows with its ratio limit. Its corners, in order:
// (0, A), (P, A), (0, -A), (-P, -A), P being the phase limit of A.
class AccuracyClass
{
public:
    explicit AccuracyClass(double ratioLimit) : ratio(ratioLimit) {}

    // The CT class named (CtAccuracyClass) at a secondary current given as a
    // fraction of rated current: its low-current limit below 1, its full
    // limit from 1 on; a limit of 0 for an unknown class.
    static AccuracyClass ofCt(const QString& className, double fractionOfRated);

    // Percent and minutes.
    double ratioLimit() const { return ratio; }
    double phaseLimit() const { return phaseLimitOf(ratio); }
    QList<QPointF> corners() const;

    // The phase error that goes with a ratio error, and back.
    static double phaseLimitOf(double ratioPercent) { return ratioPercent / 0.15 * 7.8; }
    static double ratioLimitOf(double phaseMinutes) { return phaseMinutes / 7.8 * 0.15; }

    // A limit that may be one of the placeholders of a class's own values:
    // -1 its low-current limit, -2 its full limit; any other value as given.
    static double resolvedLimit(double limit, const QString& className);

private:
    double ratio;
};
