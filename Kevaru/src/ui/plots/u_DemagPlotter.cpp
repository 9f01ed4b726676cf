/*
 * Buffers the points of each phase and draws them at once, or, for a hidden phase, when it is next
 * shown. setPhasePoints and setPhaseVisible both end in showPhasePoints, with replotWhenVisible
 * carrying the pending state between them. replotIfNeedsRescaling fits the axes to the limits of
 * the points and takes its y step from calcYGrad.
 */
#include "u_DemagPlotter.h"

#include <QDebug>

#include <cmath>

u_DemagPlotter::u_DemagPlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_PhasePlotter(plotWidth, plotHeight, parent)
{
    pointStyle.enhance = false;
    initChart();
    for (int phase = 0; phase < 3; ++phase) {
        addPhaseLayer(phase);
        phaseVisibility[phase] = true;
        replotWhenVisible[phase] = false;
    }
}

u_DemagPlotter::~u_DemagPlotter() = default;

void u_DemagPlotter::initChart()
{
    setXMinMax({0, 109});
    // The 0 to 0 range stands for "not chosen yet"; replotIfNeedsRescaling tests for exactly these
    // values.
    setYMinMax({0, 0});
    setXGradStep(0);
    setYGradStep(1);
    setAxesLabels(QStringLiteral("Time (Seconds)"), QStringLiteral("Current (%)"));
    _resolveScale();
    drawCartesian();
}

// Takes a sixth of the span and rounds it to its leading digit. For 0 to 100 with n = 6, b is 100,
// s / b is 0.167, d is 10 and e is 2, so the step is 20.
double u_DemagPlotter::calcYGrad(double& yMin, double& yMax, int n)
{
    const double a = std::fabs(yMax - yMin);
    const int p = int(std::floor(std::log10(a / n))) + 1;
    const double b = std::pow(10.0, p);
    const double s = a / 6;
    const double c = std::log10(s / b);
    const double d = std::pow(10.0, int(std::ceil(std::fabs(c))));
    const float e = std::round(float((s / b + 0.001) * d));
    return double(e) / d * b;
}

bool u_DemagPlotter::replotIfNeedsRescaling()
{
    PRange x;
    pointLimits(XAxis, true, x);
    double xMax = x.max;
    PRange y;
    pointLimits(YAxis, true, y);
    // A flat or single-point set has no span: give it one, so that the
    // scale stays finite.
    if (!(y.max > y.min)) {
        y.min -= 0.5;
        y.max += 0.5;
    }
    // A first current at 0 s has no time span yet: one second, not the
    // initial 109 s, which the axes would then never leave (and whose
    // one-second labels run together).
    if (!(xMax > 0))
        xMax = 1.0;
    const double step = calcYGrad(y.min, y.max, 6);
    // Limits that are infinite or NaN give no usable step; the axes then stay as they are.
    if (!std::isfinite(step) || !(step > 0))
        return false;
    const bool unset = getMinY() == 0 && getMaxY() == 0;
    if (!unset && xMax <= getMaxX() && y.min >= getMinY() && y.max <= getMaxY())
        return false;
    setXMinMax({0, xMax});
    setYMinMax({y.min, y.max});
    setXGradStep(1);
    setYGradStep(step);
    redrawAxes();
    return true;
}

void u_DemagPlotter::setPhasePoints(int phase, const QVector<QPointF>& points)
{
    if (!hasPhase(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    // A set with nothing to place keeps the points drawn before.
    const QList<QPointF> kept = finitePoints(points.toList());
    if (kept.isEmpty())
        return;
    phasePointsBuff[phase] = kept;
    if (!phaseVisibility.value(phase, true)) {
        // The buffer already holds the new points, so the flag is all that setPhaseVisible needs
        // to draw them later.
        replotWhenVisible[phase] = true;
        return;
    }
    showPhasePoints(phase);
}

void u_DemagPlotter::setPhaseVisible(int phase, bool visible)
{
    if (!hasPhase(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    u_PhasePlotter::setPhaseVisible(phase, visible);
    if (visible && replotWhenVisible.value(phase, false)) {
        showPhasePoints(phase);
        replotWhenVisible[phase] = false;
    }
}

void u_DemagPlotter::clear(bool all)
{
    u_PhasePlotter::clear(all);
    // The next setPhaseVisible(phase, true) then calls showPhasePoints, even for a phase that
    // received no new points.
    for (auto it = phaseVisibility.cbegin(); it != phaseVisibility.cend(); ++it)
        replotWhenVisible[it.key()] = true;
}
