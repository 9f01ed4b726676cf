/*
 * Draws spectra on layers that each carry a stored style, and picks y ranges whose grid lines fall
 * on readable numbers. createLayer records a style under the layer number and plotPoints looks it
 * up again, so a layer has to be created here before it can be plotted by mode. For the y axis,
 * yGradFor combines getRevisedMax and getGradStep, and setupYGrad applies the result;
 * setupYLogRange is the logarithmic counterpart.
 */
#include "u_HarmonicPlotter.h"

#include "ui/KevaruTheme.h"

#include <QDebug>

#include <cmath>

u_HarmonicPlotter::u_HarmonicPlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_AbstractPlotter(plotWidth, plotHeight, parent)
{
    setCartesianBackground(KevaruTheme::look().colour(QStringLiteral("plotBackground")));
    setYAxisLabel(QStringLiteral("% AMPLITUDE"));
    setXAxisLabel(QStringLiteral("HARMONIC INDEX"));
}

int u_HarmonicPlotter::createLayer(const QColor& color, int lineThickness, PlotFillStyle fill)
{
    const int layer = u_AbstractPlotter::createLayer();
    _styles.insert(layer, HarmonicStyle{color, lineThickness, fill});
    return layer;
}

// Changes the stored style only: the new colour is used from the next plotPoints on. A layer
// without a style is ignored.
void u_HarmonicPlotter::setLayerColor(int layer, const QColor& color)
{
    auto it = _styles.find(layer);
    if (it != _styles.end())
        it->color = color;
}

// Empties the layers but keeps their styles, so they can be plotted again without a new
// createLayer.
void u_HarmonicPlotter::clearPlottings()
{
    for (auto it = _styles.cbegin(); it != _styles.cend(); ++it)
        clearLayer(it.key());
}

void u_HarmonicPlotter::plotPoints(int layer, const HarmonicPoints& points, HarmonicPlotMode mode)
{
    const auto it = _styles.constFind(layer);
    if (it == _styles.cend()) {
        qDebug() << Q_FUNC_INFO << ": " << "Failed to find layer with index " << layer;
        return;
    }
    const HarmonicStyle& style = *it;
    switch (mode) {
    case COLUMN_PLOT:
        u_AbstractPlotter::plotPoints(layer, points, style.color, style.lineThickness, XAxisPointConnect,
                                      style.fillStyle, false);
        break;
    case POINTS_PLOT:
        // Points are drawn 3 thinner than columns: a layer of thickness 8 gets points of 5.
        u_AbstractPlotter::plotPoints(layer, points, style.color, style.lineThickness - 3, NoPointConnect,
                                      style.fillStyle, false);
        break;
    case TABLE_PLOT:
        u_AbstractPlotter::plotPoints(layer, points, style.color, style.lineThickness, NoPointConnect,
                                      style.fillStyle, false);
        break;
    }
}

// Moves a value to a round number in steps of half its leading power of ten: 87 becomes 90, 83
// becomes 85, and 80 stays.
double u_HarmonicPlotter::getRevisedMax(double value)
{
    double v = value;
    double a = 1;
    if (v < 1) {
        // Scales a value below 1 up so that the whole-number steps below can work on it: 0.037 is
        // handled as 37, becomes 40 and is returned as 0.04.
        a = std::trunc(std::pow(10.0, std::fabs(std::trunc(std::log10(v))) + 2));
        v *= a;
    }
    const double p = std::trunc(std::log10(v));
    const double P = std::pow(10.0, p);
    if (v == P || v == 5 * P)
        return v / a;
    const double lead = std::trunc(v / P);
    const double rest = std::trunc(v - lead * P);
    const double half = 5 * std::pow(10.0, p - 1);
    if (rest > half)
        return (lead + 1) * P / a;
    if (rest == 0)
        return v / a;
    return (half + lead * P) / a;
}

// Looks for a whole-number step that divides max into 4 to 8 equal intervals, and raises max until
// one exists. 90 and 95 have none, so a max of 90 ends as 100 with step 20. The caller must use
// the changed max together with the step.
double u_HarmonicPlotter::getGradStep(double& max)
{
    static const double bases[] = {1, 2, 2.5, 5};
    for (;;) {
        double e = std::trunc(std::log10(max)) - 1;
        for (;;) {
            double last = 0;
            for (double base : bases) {
                const double c = std::trunc(std::floor(base * std::pow(10.0, e)));
                last = c;
                // For a max below 10 the first candidates are floored to 0, which fmod cannot
                // divide by.
                if (c == 0 || std::fmod(max, c) != 0)
                    continue;
                const double intervals = std::trunc(max / c);
                if (intervals >= 4 && intervals <= 8)
                    return c;
            }
            // Once the largest candidate reaches max, higher powers of ten can no longer give four
            // intervals.
            if (!(last < max))
                break;
            e += 1;
        }
        max = getRevisedMax(max + 1);
    }
}

bool u_HarmonicPlotter::yGradFor(double maxY, double& rangeMax, double& step)
{
    if (!std::isfinite(maxY) || maxY <= 0)
        return false;
    double m = getRevisedMax(maxY);
    if (m < 10) {
        // getGradStep knows only whole steps, so a small maximum is searched at a larger scale.
        // 6.8 is searched as 680, which becomes 700 with step 100, giving a range of 7 with step
        // 1.
        const double a = std::pow(10.0, std::fabs(std::trunc(std::log10(m))) + 2);
        double scaled = m * a;
        step = getGradStep(scaled) / a;
        rangeMax = scaled / a;
    } else {
        step = getGradStep(m);
        rangeMax = m;
    }
    return true;
}

// Sets range and step without drawing; the caller follows with _resolveScale and drawCartesian, as
// setUpChannelSpectrum does.
bool u_HarmonicPlotter::setupYGrad(double maxY)
{
    double rangeMax = 0;
    double step = 0;
    if (!yGradFor(maxY, rangeMax, step))
        return false;
    setYMinMax(PRange{0, rangeMax});
    setYGradStep(step);
    return true;
}

// Channels 0, 3 and 6 share a colour, as do 1, 4, 7 and 2, 5, 8. The channel must not be negative,
// because the remainder would then index outside the table.
QColor u_HarmonicPlotter::defaultPhaseColor(int channel)
{
    static const char* const names[3] = {"phaseA", "harmonicPhaseB", "phaseC"};
    return KevaruTheme::look().colour(QLatin1String(names[channel % 3]));
}

QVector<int> u_HarmonicPlotter::setUpChannelSpectrum()
{
    setYGradFont(KevaruTheme::paintFont(QStringLiteral("plotGrad")));
    useSignificantYLabels();
    setXGradMaker([](double x) {
        const int n = int(x);
        return n % 2 ? QString() : QString::number(n);
    });
    setXMinMax(PRange{0, 51});
    setXGradStep(1);
    setYMinMax(PRange{0, 100});
    setYGradStep(25);
    _resolveScale();
    drawCartesian();
    QVector<int> layers;
    for (int channel = 0; channel < 9; ++channel) {
        const bool currentInput = channel >= 3 && channel <= 5;
        layers << createLayer(defaultPhaseColor(channel), 8, currentInput ? OUTLINE_FILL : SOLID_FILL);
    }
    return layers;
}

void u_HarmonicPlotter::useSignificantYLabels()
{
    setYGradMaker([this](double value) {
        // The scale mode is read for each label, so a switch of scale needs no new maker. On a
        // logarithmic axis the value is the exponent: -2 is labelled 0.01.
        if (getYScaleMode() == LOG_SCALE)
            return trimZeros(QString::number(std::pow(10.0, value), 'g', 10));
        return trimZeros(QString::number(value, 'g', 6));
    });
}

bool u_HarmonicPlotter::setupYLogRange(double minY, double maxY)
{
    if (!std::isfinite(minY) || !std::isfinite(maxY) || minY <= 0 || maxY < minY)
        return false;
    // Rounding noise of a clean signal (1e-15 %) would stretch the axis over
    // twenty decades whose labels run into each other.
    setYMinMax(PRange{qMax(minY, maxY * logDecadesShown), maxY});
    return true;
}
