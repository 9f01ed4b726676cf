/*
 * Plots admittance points per phase on axes that follow the data. New points are kept in the base
 * class's buffer and then shown; replotIfNeedsRescaling derives the axes from the stored points
 * and redraws them when the limits have changed.
 */
#include "u_AdmittancePlotter.h"

#include "ui/KevaruTheme.h"

#include <QDebug>

#include <cmath>

u_AdmittancePlotter::u_AdmittancePlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_PhasePlotter(plotWidth, plotHeight, parent), amplFont(KevaruTheme::paintFont(QStringLiteral("plotText")))
{
    amplFont.setBold(true);
    initChart();
    for (int phase = 0; phase < 3; ++phase) {
        addPhaseLayer(phase);
        phaseAmplitudeLayers[phase] = createLayer();
    }
}

u_AdmittancePlotter::~u_AdmittancePlotter() = default;

void u_AdmittancePlotter::initChart()
{
    setXMinMax({0, 1});
    setYMinMax({-1, 1});
    setXGradStep(1);
    setYGradStep(2);
    setXAxisLabel(QStringLiteral("Previous Results"));
    _resolveScale();
    drawCartesian();
}

// Stores the style without redrawing anything.
void u_AdmittancePlotter::setPhasesAmpTextStyle(const QFont& font, const QColor& color)
{
    amplFont = font;
    amplColor = color;
}

// Rounds the step to one leading digit. Limits of 0 and 10 with n = 10 become -0.5 and 10.5; the
// raw step 1.1 is scaled to 0.11 and rounded to 0.1, giving a step of 1.
double u_AdmittancePlotter::calcYGrad(double& yMin, double& yMax, int n)
{
    const double m = (yMax - yMin) * 0.05;
    yMax += m;
    yMin -= m;
    const double s = std::fabs(yMax - yMin) / n;
    const int p = int(std::floor(std::log10(s))) + 1;
    const double b = std::pow(10.0, p);
    const double c = std::log10(s / b);
    const double d = std::pow(10.0, int(std::ceil(std::fabs(c))));
    const float e = std::round(float((s / b + 0.001) * d));
    return double(e) / d * b;
}

bool u_AdmittancePlotter::replotIfNeedsRescaling()
{
    PRange x{getMinX(), getMaxX()};
    pointLimits(XAxis, false, x);
    PRange y{getMinY(), getMaxY()};
    if (pointLimits(YAxis, false, y) && y.min == y.max) {
        // A flat range is opened first, since a span of 0 has no logarithm to take a step from.
        y.min -= 0.5;
        y.max += 0.5;
    }
    const double step = calcYGrad(y.min, y.max, 10);
    if (!std::isfinite(step) || !(step > 0) || !std::isfinite(x.max))
        return false;
    // Exact comparison works because equal points produce equal limits. The half unit in x keeps
    // the outer points off the edges: a largest x of 4 gives an axis from -0.5 to 4.5.
    if (getMinX() == -0.5 && getMaxX() == x.max + 0.5 && getMinY() == y.min && getMaxY() == y.max)
        return false;
    setXMinMax({-0.5, x.max + 0.5});
    setYMinMax({y.min, y.max});
    setYGradStep(step);
    redrawAxes();
    return true;
}

void u_AdmittancePlotter::setPhasePoints(int phase, const QVector<QPointF>& points)
{
    if (!hasPhase(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    keepPhasePoints(phase, points.toList());
    showPhasePoints(phase);
}

void u_AdmittancePlotter::setPhaseVisible(int phase, bool visible)
{
    if (!hasPhase(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    u_PhasePlotter::setPhaseVisible(phase, visible);
}
