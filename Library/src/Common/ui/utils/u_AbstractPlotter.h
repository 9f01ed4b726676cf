#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;

enum PlotAxis { XAxis = 0, YAxis = 1 };
enum PlotScaleMode { LINEAR_SCALE = 0, LOG_SCALE = 1 };
// How plotPoints joins a point: not at all, to the previous point, to the left
// edge of the area, or to its bottom edge.
enum PointConnect { NoPointConnect = 0, ChainPointConnect = 1, YAxisPointConnect = 2, XAxisPointConnect = 3 };
enum PlotFillStyle { SOLID_FILL = 0, OUTLINE_FILL = 1 };

struct PRange
{
    double min = 0;
    double max = 0;
};

// Makes the tick label of a grid line from its scale value.
using GradLambda = std::function<QString(double)>;

// Base of the charts: a Cartesian chart built from stacked label pictures on
// the parent widget (the window with tick labels and titles, the plot area with
// the grid, and numbered transparent layers over the area holding the data),
// so a data set can be redrawn or hidden without redrawing the axes. Values
// given to the drawing operations are real-world values, turned into scale
// values (log10 on a logarithmic axis) and then into pixels. Callers set
// ranges and steps, call _resolveScale and drawCartesian, then draw into layers.
class u_AbstractPlotter : public QWidget
{
    Q_OBJECT

public:
    using Layer = QLabel*;
    using Color = QColor;
    using Point = QPointF;

    // The parent must be at least plotWidth x plotHeight; a smaller one leaves
    // the chart without pictures and every drawing does nothing.
    u_AbstractPlotter(int plotWidth, int plotHeight, QWidget* parent);
    ~u_AbstractPlotter() override;

    void setXMinMax(PRange range);
    void setYMinMax(PRange range);
    double getMinX() const { return _xMin; }
    double getMaxX() const { return _xMax; }
    double getMinY() const { return _yMin; }
    double getMaxY() const { return _yMax; }
    void setXGradStep(double step);
    void setYGradStep(double step);
    double getXGradStep() const { return _xGradStep; }
    double getYGradStep() const { return _yGradStep; }
    void setScaleMode(PlotScaleMode xMode, PlotScaleMode yMode);
    void setXScaleMode(PlotScaleMode mode);
    void setYScaleMode(PlotScaleMode mode);
    PlotScaleMode getXScaleMode() const { return _xScaleMode; }
    PlotScaleMode getYScaleMode() const { return _yScaleMode; }

    void _resolveScale();
    void drawCartesian();
    void setXAxisLabel(const QString& label);
    void setYAxisLabel(const QString& label);
    void setAxesLabels(const QString& xLabel, const QString& yLabel);
    QString getXAxisLabel() const { return _labelX; }
    QString getYAxisLabel() const { return _labelY; }
    void setCartesianBackground(const QColor& color);
    void setShowCartesianLines(bool show) { _showCartesianLine = show; }
    bool isCartesianLineShown() const { return _showCartesianLine; }
    void setXGradVisible(bool visible) { _xGradVisible = visible; }
    void setYGradVisible(bool visible) { _yGradVisible = visible; }
    void setGradVisible(bool visible);
    void setXGradMaker(GradLambda maker) { _xGradLambda = std::move(maker); }
    void setYGradMaker(GradLambda maker) { _yGradLambda = std::move(maker); }
    void setXGradNumDecPlaces(int n) { _xGradNumDecPlaces = n; }
    void setYGradNumDecPlaces(int n) { _yGradNumDecPlaces = n; }
    int getXGradNumDecPlaces() const { return _xGradNumDecPlaces; }
    int getYGradNumDecPlaces() const { return _yGradNumDecPlaces; }
    void setYShowGradMinMax(bool show) { _yShowMinMaxGridValue = show; }
    bool isYShowGradMinMaxSet() const { return _yShowMinMaxGridValue; }
    void setGradFont(const QFont& font);
    void setXGradFont(const QFont& font) { _xGradFont = font; }
    void setYGradFont(const QFont& font) { _yGradFont = font; }
    void setLabelFont(const QFont& font);
    void setXLabelFont(const QFont& font) { _xLabelFont = font; }
    void setYLabelFont(const QFont& font) { _yLabelFont = font; }

    double toXPlotScale(double pixels) const { return pixels / _xScale; }
    double toYPlotScale(double pixels) const { return pixels / _yScale; }
    double toPlotScale(PlotAxis axis, double pixels) const;
    double toScale(double value, PlotAxis axis) const;
    static QPointF rotatePoint(const QPointF& p, double radians, const QPointF& centre);

    // The tick label text of a scale value.
    QString getGradText(PlotAxis axis, PlotScaleMode mode, double value, int nDec) const;
    static QString trimZeros(const QString& text);
    static int getNumDecPlaces(double value);

    int createLayer();
    bool clearLayer(int layer);
    QLabel* getLayer(int layer) const { return _layersMap.value(layer, nullptr); }
    void setLayerVisible(int layer, bool visible);
    bool isLayerVisible(int layer) const;
    bool isLayerEmpty(int layer) const;
    void clear(bool all);

    void plotPoint(int layer, const QPointF& point, const QColor& color, int radius, PlotFillStyle fill);
    void plotPoint(int layer, const QPointF& point, int radius, const QPen& pen, const QBrush& brush);
    void plotPoints(int layer, const QList<QPointF>& points, const QColor& color, int radius, PointConnect connect,
                    PlotFillStyle fill, bool linePointEnhance);
    void plotPoints(int layer, const QList<QPointF>& points, int radius, const QPen& pen, const QBrush& brush,
                    PointConnect connect, bool linePointEnhance);
    void putText(int layer, const QString& text, const QPointF& point, const QFont& font, const QColor& color,
                 double angle);
    void drawPolygon(int layer, const QList<QPointF>& corners, const QColor& color, int lineWidth,
                     PlotFillStyle fill);
    void drawPolygon(int layer, const QList<QPointF>& corners, const QPen& pen, const QBrush& brush);
    bool isPointInsidePolyGon(const QPointF& point, const QPolygonF& polygon) const;

    QLabel* plotWindow() const { return _plotWindow; }
    QLabel* plotArea() const { return _plotArea; }
    int leftOffset() const { return _leftOffset; }
    int topOffset() const { return _topOffset; }
    int bottomOffset() const { return _bottomOffset; }

protected:
    double _getScaledMin(PlotAxis axis) const;
    double _getScaledMax(PlotAxis axis) const;
    // Plot-area pixel of a scale value.
    int xPixel(double scaleValue) const;
    int yPixel(double scaleValue) const;

    QWidget* _parent;
    Layer _plotWindow = nullptr;
    Layer _plotArea = nullptr;
    int _plotAreaWidth;
    int _plotAreaHeight;
    int _plotWindowWidth;
    int _plotWindowHeight;
    int _leftOffset;
    int _bottomOffset;
    int _topOffset = 10;
    double _xScale = 0;
    double _yScale = 0;
    double _xMin = 0;
    double _xMax = 0;
    double _yMin = 0;
    double _yMax = 0;
    double _xGradStep = 10;
    double _yGradStep = 10;
    GradLambda _xGradLambda;
    GradLambda _yGradLambda;
    int _xGradNumDecPlaces = -1;
    int _yGradNumDecPlaces = -1;
    QString _labelX;
    QString _labelY;
    QFont _xGradFont;
    QFont _yGradFont;
    QFont _xLabelFont;
    QFont _yLabelFont;
    PlotScaleMode _xScaleMode = LINEAR_SCALE;
    PlotScaleMode _yScaleMode = LINEAR_SCALE;
    bool _xGradVisible = true;
    bool _yGradVisible = true;
    bool _showCartesianLine = true;
    bool _yShowMinMaxGridValue = true;
    QMap<int, Layer> _layersMap;

private:
    // Grid lines and labels cannot outnumber this on one axis; a range far
    // larger than its step is drawn only that far.
    static constexpr int maxGridLines = 10000;

    void drawGrid(PlotAxis axis, QPainter& linePainter, QPainter& labelPainter);
    void drawTickLine(PlotAxis axis, double value, QPainter& painter, bool solid);
    void drawTickLabel(PlotAxis axis, double value, int nDec, QPainter& painter);
    void drawAxisTitles(QPainter& painter);
    QImage layerImage(int layer) const;
    void drawPoints(int layer, const QList<QPointF>& points, int radius, const QPen& pen, const QBrush& brush,
                    PointConnect connect, bool linePointEnhance);
};
