/*
 * Draws a plot as stacked labels in the parent widget: a white window with the tick labels and
 * titles, the plot area with the grid, and above them transparent layers for points, text and
 * polygons. A value passes through toScale (log10 on a log axis) and then xPixel or yPixel, which
 * use the factors _resolveScale derives from range and mode. Drawing on a layer copies its picture
 * into an image, paints on it and sets it back, so shapes add up until the layer is cleared.
 * drawCartesian redraws the grid and titles from blank and leaves the layers alone.
 */
#include "u_AbstractPlotter.h"

#include "Common/ui/utils/LayerImage.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {
QFont defaultFont(int pointSize)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setBold(true);
    return font;
}

QPen linePen(const QBrush& brush, qreal width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
}

// Fixes the geometry from the parent's size at this moment; a later resize is not followed. The
// left margin is what remains after the plot and 10 pixels on the right: a parent 500 wide with a
// plot of 400 leaves 90 for the y labels. Members are initialised in the order the class declares
// them, so the window size must be declared before the offsets that read it.
u_AbstractPlotter::u_AbstractPlotter(int plotWidth, int plotHeight, QWidget* parent)
    : QWidget(parent),
      _parent(parent),
      _plotAreaWidth(plotWidth),
      _plotAreaHeight(plotHeight),
      _plotWindowWidth(parent ? parent->width() : 0),
      _plotWindowHeight(parent ? parent->height() : 0),
      _leftOffset(_plotWindowWidth - plotWidth - 10),
      _bottomOffset(_plotWindowHeight - plotHeight - 10),
      _xGradFont(defaultFont(10)),
      _yGradFont(defaultFont(10)),
      _xLabelFont(defaultFont(12)),
      _yLabelFont(defaultFont(12))
{
    // With no parent, or one smaller than the plot, the window and area labels are not made, which
    // is why drawCartesian, clear and createLayer test for them.
    if (!parent || parent->width() < plotWidth || parent->height() < plotHeight)
        return;
    if (!parent->layout())
        new QHBoxLayout(parent);
    parent->layout()->addWidget(this);

    _plotWindow = new QLabel(parent);
    _plotWindow->setGeometry(0, 0, _plotWindowWidth, _plotWindowHeight);
    _plotWindow->setStyleSheet(QStringLiteral("background:white"));
    _plotWindow->show();

    _plotArea = new QLabel(parent);
    _plotArea->setGeometry(_leftOffset, _topOffset, _plotAreaWidth, _plotAreaHeight);
    _plotArea->setStyleSheet(QStringLiteral("border:1px solid black"));
    _plotArea->show();
    // The window label covers the whole parent with white, so it has to lie beneath the area.
    _plotWindow->stackUnder(_plotArea);
}

// The window, area and layer labels are children of the parent widget, which deletes them; the
// plotter frees none of them.
u_AbstractPlotter::~u_AbstractPlotter() = default;

// A reversed range is ignored and the old one kept; equal ends are accepted. Only the range
// changes here: pixel positions follow once _resolveScale has run.
void u_AbstractPlotter::setXMinMax(PRange range)
{
    if (range.min <= range.max) {
        _xMin = range.min;
        _xMax = range.max;
    }
}

void u_AbstractPlotter::setYMinMax(PRange range)
{
    if (range.min <= range.max) {
        _yMin = range.min;
        _yMax = range.max;
    }
}

// A step of zero or less is ignored, since drawGrid divides by the step.
void u_AbstractPlotter::setXGradStep(double step)
{
    if (step > 0)
        _xGradStep = step;
}

void u_AbstractPlotter::setYGradStep(double step)
{
    if (step > 0)
        _yGradStep = step;
}

void u_AbstractPlotter::setScaleMode(PlotScaleMode xMode, PlotScaleMode yMode)
{
    setXScaleMode(xMode);
    setYScaleMode(yMode);
}

void u_AbstractPlotter::setXScaleMode(PlotScaleMode mode)
{
    if (mode == _xScaleMode)
        return;
    _xScaleMode = mode;
    _resolveScale();
}

void u_AbstractPlotter::setYScaleMode(PlotScaleMode mode)
{
    if (mode == _yScaleMode)
        return;
    _yScaleMode = mode;
    _resolveScale();
}

// Pixels per scaled unit on both axes: an area 400 wide over 0 to 10 gives 40. Both are worked out
// again whichever axis changed. The mode setters come here only when the mode really changes.
void u_AbstractPlotter::_resolveScale()
{
    _xScale = _plotAreaWidth / (_getScaledMax(XAxis) - _getScaledMin(XAxis));
    _yScale = _plotAreaHeight / (_getScaledMax(YAxis) - _getScaledMin(YAxis));
}

// On a log axis the bounds are exponents, widened to whole decades: a range of 20 to 500 becomes 0
// to 3, that is 1 to 1000. An exact power still gains a decade, so a minimum of 10 also gives 0. A
// minimum of 0 or less has no finite logarithm, which drawGrid checks for.
double u_AbstractPlotter::_getScaledMin(PlotAxis axis) const
{
    const bool log = (axis == XAxis ? _xScaleMode : _yScaleMode) == LOG_SCALE;
    const double min = axis == XAxis ? _xMin : _yMin;
    return log ? std::trunc(std::log10(min)) - 1 : min;
}

double u_AbstractPlotter::_getScaledMax(PlotAxis axis) const
{
    const bool log = (axis == XAxis ? _xScaleMode : _yScaleMode) == LOG_SCALE;
    const double max = axis == XAxis ? _xMax : _yMax;
    return log ? std::trunc(std::log10(max)) + 1 : max;
}

// A font engine that ignores the stretch leaves the label as wide as before,
// touching the axis title: a smaller size narrows it on every engine.
static void shrinkToFit(QFont& font, const QString& text, int limit)
{
    // Shrinking by a tenth at a time, a 10 point font ends at about 5.3 points at the smallest,
    // even if the text is still too wide. A font sized in pixels reports -1 points and is left as
    // it is.
    constexpr double smallestPoints = 5;
    while (QFontMetrics(font).horizontalAdvance(text) >= limit && font.pointSizeF() * 0.9 >= smallestPoints)
        font.setPointSizeF(font.pointSizeF() * 0.9);
}

// A degenerate range (equal ends) gives an infinite scale: pixels stay within
// a bound far off the widget instead of overflowing an int.
static int boundedPixel(double pixel)
{
    constexpr double bound = 1e6;
    // Zero times an infinite scale is NaN, as for the value at the minimum of an equal range. It
    // is caught first because clamp would let it through, and converting NaN to int is undefined.
    if (std::isnan(pixel))
        return 0;
    return int(std::clamp(pixel, -bound, bound));
}

// Takes a value already in scale units, so on a log axis the exponent: callers with raw values go
// through toScale first. The result counts from the area's left edge, not the window's.
int u_AbstractPlotter::xPixel(double scaleValue) const
{
    return boundedPixel((scaleValue - _getScaledMin(XAxis)) * _xScale);
}

// Pixel rows grow downwards, so the value is taken from the height: with 200 pixels over 0 to 10,
// a value of 2.5 lies at row 150.
int u_AbstractPlotter::yPixel(double scaleValue) const
{
    return boundedPixel(_plotAreaHeight - (scaleValue - _getScaledMin(YAxis)) * _yScale);
}

double u_AbstractPlotter::toPlotScale(PlotAxis axis, double pixels) const
{
    return axis == XAxis ? toXPlotScale(pixels) : toYPlotScale(pixels);
}

double u_AbstractPlotter::toScale(double value, PlotAxis axis) const
{
    const PlotScaleMode mode = axis == XAxis ? _xScaleMode : _yScaleMode;
    return mode == LOG_SCALE ? std::log10(value) : value;
}

// Turns the point the opposite way to QPainter::rotate by the same angle. A painter rotated by
// that angle therefore puts the returned point back at p, which is how rotated text is placed
// where it is wanted.
QPointF u_AbstractPlotter::rotatePoint(const QPointF& p, double radians, const QPointF& centre)
{
    const double a = std::sin(-radians);
    const double c = std::cos(radians);
    return QPointF(centre.x() + c * (p.x() - centre.x()) - a * (p.y() - centre.y()),
                   centre.y() + c * (p.y() - centre.y()) + a * (p.x() - centre.x()));
}

void u_AbstractPlotter::setXAxisLabel(const QString& label)
{
    if (label == _labelX)
        return;
    _labelX = label;
    drawCartesian();
}

void u_AbstractPlotter::setYAxisLabel(const QString& label)
{
    if (label == _labelY)
        return;
    _labelY = label;
    drawCartesian();
}

// Unlike the setters for a single label, this does not redraw: the titles appear with the next
// drawCartesian.
void u_AbstractPlotter::setAxesLabels(const QString& xLabel, const QString& yLabel)
{
    if (xLabel == _labelX && yLabel == _labelY)
        return;
    _labelX = xLabel;
    _labelY = yLabel;
}

// The new sheet replaces the whole of the old one, including the border set by the constructor.
// With an alpha below 255 the window label shows through.
void u_AbstractPlotter::setCartesianBackground(const QColor& color)
{
    if (_plotArea)
        _plotArea->setStyleSheet(QStringLiteral("background:rgba(%1,%2,%3,%4)")
                                     .arg(color.red())
                                     .arg(color.green())
                                     .arg(color.blue())
                                     .arg(color.alpha()));
}

// Takes effect at the next drawCartesian. The y axis end labels do not depend on it.
void u_AbstractPlotter::setGradVisible(bool visible)
{
    _xGradVisible = visible;
    _yGradVisible = visible;
}

void u_AbstractPlotter::setGradFont(const QFont& font)
{
    _xGradFont = font;
    _yGradFont = font;
}

void u_AbstractPlotter::setLabelFont(const QFont& font)
{
    _xLabelFont = font;
    _yLabelFont = font;
}

QString u_AbstractPlotter::trimZeros(const QString& text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    QString trimmed = text;
    const int point = trimmed.indexOf(QLatin1Char('.'));
    // One digit is kept after the point, so "12.500" becomes "12.5" and "3.000" becomes "3.0",
    // which the comparison below then cuts to "3".
    while (trimmed.size() > point + 2 && trimmed.endsWith(QLatin1Char('0')))
        trimmed.chop(1);
    const QString whole = trimmed.left(point);
    if (whole.toDouble() == trimmed.toDouble())
        return whole;
    return trimmed;
}

// Decimals needed to write a grid step, five at most: 0.25 is written "0.25000" and gives 2. A
// whole number gives 0.
int u_AbstractPlotter::getNumDecPlaces(double value)
{
    if (!(value > std::trunc(value)))
        return 0;
    const QString text = QString::number(value, 'f', 5);
    const int point = text.indexOf(QLatin1Char('.'));
    int last = text.size() - 1;
    while (last > point && text.at(last) == QLatin1Char('0'))
        --last;
    return last - point;
}

// The value is in scale units, so on a log axis a maker function receives the exponent. Without a
// maker, a log label is the power itself: 2 gives "100" and -1 gives "0.1". A maker takes
// precedence over the number of decimals.
QString u_AbstractPlotter::getGradText(PlotAxis axis, PlotScaleMode mode, double value, int nDec) const
{
    const GradLambda& maker = axis == XAxis ? _xGradLambda : _yGradLambda;
    if (maker)
        return maker(value);
    if (mode == LINEAR_SCALE && nDec >= 0)
        return QString::number(value, 'f', nDec);
    if (mode == LINEAR_SCALE)
        return trimZeros(QString::number(value, 'g', 6));
    return trimZeros(QString::number(std::pow(10.0, value), 'g', 10));
}

void u_AbstractPlotter::drawCartesian()
{
    if (!_plotWindow || !_plotArea)
        return;
    // Grid lines go on the area's image and labels on the window's, because the labels lie in the
    // margins outside the area.
    QImage areaImage = LayerImage::blank(_plotArea->size());
    QImage windowImage = LayerImage::blank(_plotWindow->size());
    {
        QPainter linePainter(&areaImage);
        QPainter labelPainter(&windowImage);
        drawGrid(XAxis, linePainter, labelPainter);
        drawGrid(YAxis, linePainter, labelPainter);
        drawAxisTitles(labelPainter);
    }
    // The painters have ended with the block above; an image must not be converted while one is
    // still active on it.
    _plotArea->setPixmap(LayerImage::toPixmap(areaImage));
    _plotWindow->setPixmap(LayerImage::toPixmap(windowImage));
}

void u_AbstractPlotter::drawGrid(PlotAxis axis, QPainter& linePainter, QPainter& labelPainter)
{
    const bool log = (axis == XAxis ? _xScaleMode : _yScaleMode) == LOG_SCALE;
    // On a log axis the scale counts decades, so a step of 1 puts a line at each power of ten.
    const double step = double(float(log ? 1.0 : (axis == XAxis ? _xGradStep : _yGradStep)));
    const double min = _getScaledMin(axis);
    const double max = _getScaledMax(axis);
    const int setDec = axis == XAxis ? _xGradNumDecPlaces : _yGradNumDecPlaces;
    const int nDec = setDec >= 0 ? setDec : getNumDecPlaces(step);
    const bool visible = axis == XAxis ? _xGradVisible : _yGradVisible;

    // A log axis over a range reaching 0 or below has no finite bounds, and then no lines are
    // drawn.
    if (visible && std::isfinite(min) && std::isfinite(max)) {
        auto mark = [&](double value, int decimals) {
            drawTickLine(axis, value, linePainter, false);
            drawTickLabel(axis, value, decimals, labelPainter);
        };
        // With zero inside the range, lines are laid outwards from it so that one falls exactly on
        // zero: -5 to 10 by 4 marks 0, 4, 8 and -4. maxGridLines stops each direction when the
        // step is tiny for the range.
        if (max > 0 && min < 0) {
            mark(0, 0);
            for (int k = 1; k <= maxGridLines && k * step <= max; ++k)
                mark(k * step, nDec);
            for (int k = 1; k <= maxGridLines && -k * step >= min; ++k)
                mark(-k * step, nDec);
        } else {
            // Otherwise lines run down from the last multiple of the step below the maximum: 3 to
            // 10 by 4 starts at 8 and also marks 4.
            const double start = std::trunc(max / step) * step;
            for (int k = 0; k <= maxGridLines && start - k * step >= min; ++k)
                mark(start - k * step, nDec);
        }
    }

    if (axis != YAxis || !_yShowMinMaxGridValue)
        return;
    const double maxGrid = std::trunc(max / step) * step;
    const double minGrid = std::trunc(min / step) * step;
    // The text height and a gap of 5 pixels, both turned into axis units to compare with distances
    // on the axis.
    const double h = toYPlotScale(QFontMetrics(_yGradFont).height());
    const double m = toYPlotScale(5);
    // The end value gets its own label only where it clears the nearest grid label: for a maximum
    // of 10 and a step of 4, the 2 units above 8 must hold the text and the gap.
    if ((max - maxGrid) - h >= m)
        drawTickLabel(YAxis, max, nDec, labelPainter);
    if ((minGrid - min) - h >= m)
        drawTickLabel(YAxis, min, nDec, labelPainter);
}

void u_AbstractPlotter::drawTickLine(PlotAxis axis, double value, QPainter& painter, bool solid)
{
    if (!_showCartesianLine)
        return;
    QPen pen = linePen(QBrush(Qt::black), 1.0);
    pen.setStyle(solid ? Qt::SolidLine : Qt::DotLine);
    painter.setPen(pen);
    if (axis == XAxis) {
        const int x = xPixel(value);
        painter.drawLine(x, yPixel(_getScaledMin(YAxis)), x, yPixel(_getScaledMax(YAxis)));
    } else {
        const int y = yPixel(value);
        painter.drawLine(xPixel(_getScaledMin(XAxis)), y, xPixel(_getScaledMax(XAxis)), y);
    }
}

// Labels are painted on the window's image, so the area's offsets are added to the pixel
// positions. An x label is centred under its line; a y label ends 3 pixels left of the area and is
// narrowed until it clears the axis title.
void u_AbstractPlotter::drawTickLabel(PlotAxis axis, double value, int nDec, QPainter& painter)
{
    const QString text = getGradText(axis, axis == XAxis ? _xScaleMode : _yScaleMode, value, nDec);
    if (axis == XAxis) {
        if (!_xGradVisible)
            return;
        const QFontMetrics fm(_xGradFont);
        const int width = fm.horizontalAdvance(text);
        // Centred on the area's edge, an end label would run out of the window.
        const int x = qBound(0, xPixel(value) - width / 2 + _leftOffset, qMax(0, _plotWindowWidth - width - 1));
        painter.setFont(_xGradFont);
        painter.setPen(Qt::black);
        painter.drawText(x, _topOffset + yPixel(_getScaledMin(YAxis)) + fm.height() + 2, text);
        return;
    }
    // The end labels of a y axis whose grid is hidden are still drawn.
    QFont font = _yGradFont;
    // Room between the area and the rotated title, whose font height is its width across the
    // margin.
    const int limit = _leftOffset - QFontMetrics(_yLabelFont).height() - 9;
    while (QFontMetrics(font).horizontalAdvance(text) >= limit) {
        // A font that leaves its stretch unset reports 0 (any stretch) and is
        // drawn at 100, so narrowing starts there.
        const int current = font.stretch() == QFont::AnyStretch ? int(QFont::Unstretched) : font.stretch();
        const int stretch = int(current * 0.9);
        // Each pass takes a tenth off: 100, 90, 81, 72. If the text never fits, the stretch
        // reaches 0, which is no valid factor; it goes back to 100 and shrinkToFit reduces the
        // size instead.
        if (stretch < 1 || stretch > 4000) {
            qWarning() << Q_FUNC_INFO << "Invalid stretch factor value: " << stretch << "!\nDefaulting to 100";
            font.setStretch(100);
            break;
        }
        font.setStretch(stretch);
    }
    shrinkToFit(font, text, limit);
    const QFontMetrics fm(font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so a third of the text height moves the label down to centre it
    // on its line.
    painter.drawText(_leftOffset - fm.horizontalAdvance(text) - 3, yPixel(value) + fm.height() / 3 + _topOffset, text);
}

void u_AbstractPlotter::drawAxisTitles(QPainter& painter)
{
    painter.setPen(Qt::black);
    if (!_labelX.isEmpty()) {
        const QFontMetrics fm(_xLabelFont);
        painter.setFont(_xLabelFont);
        painter.drawText(_leftOffset + _plotAreaWidth / 2 - fm.horizontalAdvance(_labelX) / 2,
                         _plotWindowHeight - fm.height() / 3, _labelX);
    }
    if (!_labelY.isEmpty()) {
        const QFontMetrics fm(_yLabelFont);
        painter.save();
        painter.setFont(_yLabelFont);
        painter.rotate(-90);
        // The wanted start in window pixels, turned into the rotated painter's coordinates. The
        // title reads upwards, so it starts half its length below the middle of the area.
        const QPointF at = rotatePoint(
            QPointF(fm.height(), _topOffset + _plotAreaHeight / 2 + fm.horizontalAdvance(_labelY) / 2), -M_PI / 2,
            QPointF(0, 0));
        painter.drawText(at, _labelY);
        painter.restore();
    }
}

// Returns the id the other layer methods take, counting from 0. The id is the map's size, so ids
// stay unique only as long as no layer is removed from the map; clearing one keeps its entry. The
// layer takes the area's geometry, so xPixel and yPixel apply to it directly, and a newer layer
// lies above the older ones.
int u_AbstractPlotter::createLayer()
{
    const int n = _layersMap.size();
    auto* layer = new QLabel(_parent);
    // A parent's label style must not paint over the plot.
    layer->setStyleSheet(QStringLiteral("background: transparent"));
    if (_plotArea)
        layer->setGeometry(_plotArea->geometry());
    else
        layer->setGeometry(_leftOffset, _topOffset, _plotAreaWidth, _plotAreaHeight);
    layer->show();
    layer->raise();
    _layersMap.insert(n, layer);
    return n;
}

bool u_AbstractPlotter::clearLayer(int layer)
{
    QLabel* label = getLayer(layer);
    if (!label)
        return false;
    label->clear();
    return true;
}

void u_AbstractPlotter::setLayerVisible(int layer, bool visible)
{
    if (QLabel* label = getLayer(layer))
        label->setVisible(visible);
}

// Qt reports a label as visible only when its ancestors are shown too, so a layer on a hidden page
// gives false.
bool u_AbstractPlotter::isLayerVisible(int layer) const
{
    QLabel* label = getLayer(layer);
    return label && label->isVisible();
}

// Tells whether the label holds a picture, not whether anything can be seen in it. An unknown
// layer counts as empty.
bool u_AbstractPlotter::isLayerEmpty(int layer) const
{
    QLabel* label = getLayer(layer);
    return !label || label->pixmap(Qt::ReturnByValue).isNull();
}

// Empties the layers but keeps them and their ids. With all, the grid and labels go too, until the
// next drawCartesian.
void u_AbstractPlotter::clear(bool all)
{
    for (QLabel* layer : qAsConst(_layersMap))
        layer->clear();
    if (all && _plotArea && _plotWindow) {
        _plotArea->clear();
        _plotWindow->clear();
    }
}

// The layer's present picture to go on drawing on, or a blank one of its size. The layer must
// exist: callers check getLayer first.
QImage u_AbstractPlotter::layerImage(int layer) const
{
    QLabel* label = getLayer(layer);
    const QPixmap current = label->pixmap(Qt::ReturnByValue);
    if (!current.isNull())
        return LayerImage::of(current);
    return LayerImage::blank(label->size());
}

// The point is in scale units: on a log axis the caller passes the logarithm, as plotPoints does
// for a single point. The outline is as wide as the radius.
void u_AbstractPlotter::plotPoint(int layer, const QPointF& point, const QColor& color, int radius,
                                  PlotFillStyle fill)
{
    plotPoint(layer, point, radius, linePen(QBrush(color), radius),
              fill == OUTLINE_FILL ? QBrush(Qt::transparent) : QBrush(color));
}

void u_AbstractPlotter::plotPoint(int layer, const QPointF& point, int radius, const QPen& pen, const QBrush& brush)
{
    QLabel* label = getLayer(layer);
    if (!label)
        return;
    QImage image = layerImage(layer);
    {
        QPainter painter(&image);
        painter.setPen(pen);
        painter.setBrush(brush);
        const int x = xPixel(point.x());
        const int y = yPixel(point.y());
        // QRect includes both corners, hence the -1: a radius of 3 at x 10 covers 7 to 12, six
        // pixels.
        painter.drawEllipse(QRect(QPoint(x - radius, y - radius), QPoint(x + radius - 1, y + radius - 1)));
    }
    label->setPixmap(LayerImage::toPixmap(image));
}

// Takes raw values, unlike plotPoint, and scales them itself. A single point has nothing to be
// chained to and is drawn as a marker, whatever the connection asked for.
void u_AbstractPlotter::plotPoints(int layer, const QList<QPointF>& points, const QColor& color, int radius,
                                   PointConnect connect, PlotFillStyle fill, bool linePointEnhance)
{
    if (!getLayer(layer))
        return;
    if (points.size() == 1) {
        const QPointF p(toScale(points.first().x(), XAxis), toScale(points.first().y(), YAxis));
        plotPoint(layer, p, color, radius, fill);
        return;
    }
    const QPen pen = linePen(QBrush(color), fill == OUTLINE_FILL ? 2 : radius);
    const QBrush brush = fill == OUTLINE_FILL ? QBrush(Qt::white) : QBrush(color);
    drawPoints(layer, points, radius, pen, brush, connect, linePointEnhance);
}

void u_AbstractPlotter::plotPoints(int layer, const QList<QPointF>& points, int radius, const QPen& pen,
                                   const QBrush& brush, PointConnect connect, bool linePointEnhance)
{
    if (!getLayer(layer))
        return;
    if (points.size() == 1) {
        const QPointF p(toScale(points.first().x(), XAxis), toScale(points.first().y(), YAxis));
        plotPoint(layer, p, radius, pen, brush);
        return;
    }
    drawPoints(layer, points, radius, pen, brush, connect, linePointEnhance);
}

// Paints all points in one pass over one image, so the layer's picture is converted once and not
// for each point. The callers have checked that the layer exists. Markers appear when nothing
// connects the points or when enhancement is on, which also makes them a pixel larger in radius.
void u_AbstractPlotter::drawPoints(int layer, const QList<QPointF>& points, int radius, const QPen& pen,
                                   const QBrush& brush, PointConnect connect, bool linePointEnhance)
{
    QImage image = layerImage(layer);
    {
        QPainter painter(&image);
        painter.setPen(pen);
        painter.setBrush(brush);
        const int r = linePointEnhance ? radius + 1 : radius;
        QPoint previous;
        bool havePrevious = false;
        for (const QPointF& point : points) {
            const int x = xPixel(toScale(point.x(), XAxis));
            const int y = yPixel(toScale(point.y(), YAxis));
            if (linePointEnhance || connect == NoPointConnect)
                painter.drawEllipse(QRect(QPoint(x - r, y - r), QPoint(x + r - 1, y + r - 1)));
            if (connect == NoPointConnect)
                continue;
            // The first point of a chain has no predecessor and draws no line. The axis
            // connections drop a line from each point to the lower edge or run one to the left
            // edge.
            if (connect == ChainPointConnect && havePrevious)
                painter.drawLine(x, y, previous.x(), previous.y());
            else if (connect == XAxisPointConnect)
                painter.drawLine(x, yPixel(_getScaledMin(YAxis)), x, y);
            else if (connect == YAxisPointConnect)
                painter.drawLine(xPixel(_getScaledMin(XAxis)), y, x, y);
            previous = QPoint(x, y);
            havePrevious = true;
        }
    }
    getLayer(layer)->setPixmap(LayerImage::toPixmap(image));
}

// Takes a raw point, the left end of the text's baseline, and an angle in degrees, clockwise when
// positive as QPainter has it.
void u_AbstractPlotter::putText(int layer, const QString& text, const QPointF& point, const QFont& font,
                                const QColor& color, double angle)
{
    QLabel* label = getLayer(layer);
    if (!label)
        return;
    QImage image = layerImage(layer);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(color);
        const QPointF at(xPixel(toScale(point.x(), XAxis)), yPixel(toScale(point.y(), YAxis)));
        if (angle == 0) {
            painter.drawText(at, text);
        } else {
            painter.rotate(angle);
            // The painter turns about the area's corner, so the start is turned back first and
            // lands on the intended pixel.
            const QPointF turned = rotatePoint(at, angle * M_PI / 180.0, QPointF(0, 0));
            painter.drawText(QPoint(int(turned.x()), int(turned.y())), text);
        }
    }
    label->setPixmap(LayerImage::toPixmap(image));
}

void u_AbstractPlotter::drawPolygon(int layer, const QList<QPointF>& corners, const QColor& color, int lineWidth,
                                    PlotFillStyle fill)
{
    drawPolygon(layer, corners, linePen(QBrush(color), lineWidth),
                fill == OUTLINE_FILL ? QBrush(Qt::transparent) : QBrush(color));
}

// Corners are in scale units and are not passed through toScale. Where the outline crosses itself,
// the odd-even rule leaves doubly enclosed parts unfilled.
void u_AbstractPlotter::drawPolygon(int layer, const QList<QPointF>& corners, const QPen& pen, const QBrush& brush)
{
    QLabel* label = getLayer(layer);
    if (!label)
        return;
    QPolygon polygon;
    for (const QPointF& corner : corners)
        polygon << QPoint(xPixel(corner.x()), yPixel(corner.y()));
    QImage image = layerImage(layer);
    {
        QPainter painter(&image);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    label->setPixmap(LayerImage::toPixmap(image));
}

// Paints the polygon on a scratch image and looks at the point's pixel, so the answer is only as
// fine as one pixel. Corners and point are in scale units. With the winding rule, a part enclosed
// twice in the same direction counts as inside.
bool u_AbstractPlotter::isPointInsidePolyGon(const QPointF& point, const QPolygonF& polygon) const
{
    QImage image(qMax(1, _plotAreaWidth), qMax(1, _plotAreaHeight), QImage::Format_ARGB32);
    image.fill(0);
    QPolygon pixels;
    for (const QPointF& corner : polygon)
        pixels << QPoint(xPixel(corner.x()), yPixel(corner.y()));
    {
        QPainter painter(&image);
        // No outline, so that a pen's width does not widen the polygon.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Qt::red));
        painter.drawPolygon(pixels, Qt::WindingFill);
    }
    const QPoint p(xPixel(point.x()), yPixel(point.y()));
    // A point off the plot area is never inside, even if the polygon reaches that far; the check
    // also keeps pixel() within the image.
    return image.rect().contains(p) && image.pixel(p) != 0;
}
