#pragma once

#include "Common/ui/utils/u_AbstractPlotter.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QVector>

enum HarmonicPlotMode { COLUMN_PLOT = 0, POINTS_PLOT = 1, TABLE_PLOT = 2 };
using HarmonicPoints = QList<QPointF>;

struct HarmonicStyle
{
    QColor color;
    int lineThickness = 0;
    PlotFillStyle fillStyle = SOLID_FILL;
};

// Harmonic spectrum chart: harmonic index across, percent of RMS up, one
// layer per data set drawn as columns or points in the layer's style, and a
// readable y maximum and grid step chosen for the largest value.
class u_HarmonicPlotter : public u_AbstractPlotter
{
    Q_OBJECT

public:
    u_HarmonicPlotter(int plotWidth, int plotHeight, QWidget* parent);

    using u_AbstractPlotter::createLayer;
    int createLayer(const QColor& color, int lineThickness, PlotFillStyle fill);
    void setLayerColor(int layer, const QColor& color);
    HarmonicStyle layerStyle(int layer) const { return _styles.value(layer); }
    void clearPlottings();
    using u_AbstractPlotter::plotPoints;
    void plotPoints(int layer, const HarmonicPoints& points, HarmonicPlotMode mode);

    // Range and step for the largest value; a maximum that is not a finite
    // number above 0 keeps the last range (the search has no end for it).
    bool setupYGrad(double maxY);
    // The lowest value a logarithmic range shows, relative to its largest.
    static constexpr double logDecadesShown = 1e-6;
    // A logarithmic range from the smallest to the largest value, at most six
    // decades; without a finite positive range the last one stays.
    bool setupYLogRange(double minY, double maxY);
    // The range maximum and step setupYGrad chooses; false when there is none.
    static bool yGradFor(double maxY, double& rangeMax, double& step);
    static double getRevisedMax(double value);
    static double getGradStep(double& max);
    // The spectrum of harmonics 1 to 50 as both spectrum pages show it: x 0 to
    // 51 labelled on even orders, y 0 to 100 % in steps of 25 with bold 12 pt
    // labels, axes drawn; then nine layers, one per channel 0 to 8 in its
    // phase's default colour, 8 pixels thick, the current inputs (3 to 5) as
    // outlines. Returns the layer numbers in channel order.
    QVector<int> setUpChannelSpectrum();
    // The default colour of a channel's phase (channel mod 3).
    static QColor defaultPhaseColor(int channel);

    // Y tick labels in significant digits: a range of small amplitudes
    // (a clean signal's harmonics) then reads "2e-06", not "0" on every line.
    void useSignificantYLabels();

private:
    QMap<int, HarmonicStyle> _styles;
};
