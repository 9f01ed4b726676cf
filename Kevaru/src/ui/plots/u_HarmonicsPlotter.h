/*
 * Declares a chart that keeps each item's layer, pen, brush, visibility and points in separate
 * maps, all keyed by the same item number. An item is therefore spread over several maps, and a
 * change to how items are added or cleared has to keep them in step. Lookups pass a default, so
 * asking about an unknown item inserts nothing.
 */
#pragma once

#include "u_HarmonicPlotter.h"

#include <QBrush>
#include <QMap>
#include <QPen>
#include <QVector>

// Harmonic chart with the plotter's scale rules whose data sets are items
// with their own pen, brush, visibility and points, one layer each.
class u_HarmonicsPlotter : public u_AbstractPlotter
{
    Q_OBJECT

public:
    enum PlotMode { COLUMNS_PLOT = 0, POINTS_PLOT = 1 };

    u_HarmonicsPlotter(int plotWidth, int plotHeight, QWidget* parent);

    void addItem(int item, const QPen& pen, const QBrush& brush);
    void setItemPen(int item, const QPen& pen);
    void setItemBrush(int item, const QBrush& brush);
    void setItemPlotThickness(int thickness) { plotThickNess = thickness; }
    void setItemVisible(int item, bool visible);
    void showItemsVisible(const QList<int>& items);
    void setItemPoints(int item, const QVector<QPointF>& points);
    void setPlotMode(PlotMode mode);
    void setPlotScale(PlotScaleMode mode);
    void setShowFirstPoint(bool show);
    void clear(bool all);
    void updatePlot();

    bool isItemVisible(int item) const { return itemVisibility.value(item, false); }
    // An unknown item gives -1, which a caller can tell apart from layer 0.
    int itemLayer(int item) const { return itemLayers.value(item, -1); }

private:
    void rescaleIfNeeded(const QList<int>& items);
    void plotItemPoints(int item);
    bool known(int item, const char* function) const;

    QMap<int, int> itemLayers;
    QMap<int, QPen> itemPens;
    QMap<int, QBrush> itemBrushes;
    QMap<int, bool> itemVisibility;
    QMap<int, QVector<QPointF>> itemPoints;
    int plotThickNess = 5;
    bool showFirstPoint = true;
    PlotMode plotMode = COLUMNS_PLOT;
};
