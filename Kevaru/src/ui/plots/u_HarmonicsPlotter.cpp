/*
 * Keeps pen, brush, points, visibility and a layer for each item number, and redraws the visible
 * items from that state. An item must be added with addItem before the setters accept it. Changes
 * of points, mode, scale or first-point display run updatePlot, which first fits the y range to
 * the visible items and then plots each of them. Changes of pen, brush or visibility do not, so
 * they rely on a later updatePlot to redraw points.
 */
#include "u_HarmonicsPlotter.h"

#include "ui/KevaruTheme.h"

#include <QDebug>

#include <cmath>

u_HarmonicsPlotter::u_HarmonicsPlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_AbstractPlotter(plotWidth, plotHeight, parent)
{
    setCartesianBackground(KevaruTheme::look().colour(QStringLiteral("plotBackground")));
}

// Takes the caller's name so that the warning tells which setter was given the unknown item.
bool u_HarmonicsPlotter::known(int item, const char* function) const
{
    if (itemLayers.contains(item))
        return true;
    qWarning() << function << ": Item not found with name '" << item << "'";
    return false;
}

// Adding an existing item again keeps its layer and points but replaces pen and brush. The item is
// hidden afterwards in either case.
void u_HarmonicsPlotter::addItem(int item, const QPen& pen, const QBrush& brush)
{
    if (!itemLayers.contains(item))
        itemLayers.insert(item, createLayer());
    itemPens.insert(item, pen);
    itemBrushes.insert(item, brush);
    setItemVisible(item, false);
}

void u_HarmonicsPlotter::setItemPen(int item, const QPen& pen)
{
    if (known(item, Q_FUNC_INFO) && itemPens.value(item) != pen)
        itemPens.insert(item, pen);
}

void u_HarmonicsPlotter::setItemBrush(int item, const QBrush& brush)
{
    if (known(item, Q_FUNC_INFO) && itemBrushes.value(item) != brush)
        itemBrushes.insert(item, brush);
}

// Switches the layer without plotting. Points set while the item was hidden are not on the layer
// yet, so show the item before setItemPoints, or trigger an update afterwards.
void u_HarmonicsPlotter::setItemVisible(int item, bool visible)
{
    if (!known(item, Q_FUNC_INFO))
        return;
    itemVisibility.insert(item, visible);
    setLayerVisible(itemLayers.value(item), visible);
}

void u_HarmonicsPlotter::showItemsVisible(const QList<int>& items)
{
    for (auto it = itemLayers.cbegin(); it != itemLayers.cend(); ++it)
        setItemVisible(it.key(), items.contains(it.key()));
}

void u_HarmonicsPlotter::setItemPoints(int item, const QVector<QPointF>& points)
{
    if (!known(item, Q_FUNC_INFO))
        return;
    itemPoints.insert(item, points);
    updatePlot();
}

void u_HarmonicsPlotter::setPlotMode(PlotMode mode)
{
    if (mode == plotMode)
        return;
    plotMode = mode;
    updatePlot();
}

void u_HarmonicsPlotter::setPlotScale(PlotScaleMode mode)
{
    if (mode == getYScaleMode())
        return;
    setYScaleMode(mode);
    updatePlot();
}

void u_HarmonicsPlotter::setShowFirstPoint(bool show)
{
    if (show == showFirstPoint)
        return;
    showFirstPoint = show;
    updatePlot();
}

// Layers, pens and brushes survive, so no new addItem is needed, but each item has to be shown
// again and given new points.
void u_HarmonicsPlotter::clear(bool all)
{
    u_AbstractPlotter::clear(all);
    itemPoints.clear();
    for (auto it = itemLayers.cbegin(); it != itemLayers.cend(); ++it)
        setItemVisible(it.key(), false);
}

void u_HarmonicsPlotter::updatePlot()
{
    QList<int> visible;
    bool anyPoints = false;
    for (auto it = itemVisibility.cbegin(); it != itemVisibility.cend(); ++it) {
        if (!it.value())
            continue;
        visible << it.key();
        anyPoints = anyPoints || !itemPoints.value(it.key()).isEmpty();
    }
    // Without points on a visible item there is nothing to scale to, so axes and layers are left
    // as they are.
    if (!anyPoints)
        return;
    // The range comes first, so that the items are plotted against the axis chosen for them.
    rescaleIfNeeded(visible);
    for (int item : qAsConst(visible))
        plotItemPoints(item);
}

void u_HarmonicsPlotter::rescaleIfNeeded(const QList<int>& items)
{
    double low = INFINITY;
    double high = -INFINITY;
    for (int item : items) {
        const QVector<QPointF> points = itemPoints.value(item);
        // A first point that is not shown must not set the range either, or a large one would
        // flatten the rest.
        for (int i = showFirstPoint ? 0 : 1; i < points.size(); ++i) {
            if (!std::isfinite(points[i].y()))
                continue;
            low = qMin(low, points[i].y());
            high = qMax(high, points[i].y());
        }
    }
    if (getYScaleMode() == LOG_SCALE) {
        // A logarithm needs positive values: a single shown point at 0 makes low 0 and keeps the
        // previous range.
        if (low > 0 && std::isfinite(high))
            setYMinMax(PRange{low, high});
        return;
    }
    double rangeMax = 0;
    double step = 0;
    // With no finite value high is still minus infinity, which yGradFor refuses, so the old range
    // stays. A largest value of 60 gives 0 to 60 with step 10.
    if (!u_HarmonicPlotter::yGradFor(high, rangeMax, step))
        return;
    setYMinMax(PRange{0, rangeMax});
    setYGradStep(step);
    _resolveScale();
    drawCartesian();
}

void u_HarmonicsPlotter::plotItemPoints(int item)
{
    if (!itemLayers.contains(item)) {
        qWarning() << Q_FUNC_INFO << ": Item layer not found with name '" << item << "'";
        return;
    }
    const int layer = itemLayers.value(item);
    // Clearing before the check for points also removes the old drawing of an item whose points
    // are now empty.
    clearLayer(layer);
    const QVector<QPointF> points = itemPoints.value(item);
    if (points.isEmpty()) {
        qWarning() << Q_FUNC_INFO << ": No points for item '" << item << "'";
        return;
    }
    QList<QPointF> shown;
    for (int i = showFirstPoint ? 0 : 1; i < points.size(); ++i)
        shown << points[i];
    QBrush brush = itemBrushes.value(item);
    if (plotMode == COLUMNS_PLOT) {
        // Only the local copy becomes solid; the stored brush keeps its style for the other mode.
        brush.setStyle(Qt::SolidPattern);
        plotPoints(layer, shown, plotThickNess, itemPens.value(item), brush, XAxisPointConnect, false);
    } else {
        plotPoints(layer, shown, plotThickNess, itemPens.value(item), brush, NoPointConnect, false);
    }
}
