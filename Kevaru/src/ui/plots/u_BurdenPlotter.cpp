/*
 * Draws ratio error against burden for up to three phases, with accuracy lines, burden class
 * lines, hatched pass regions and a status message. The x axis counts positions in the burden list
 * rather than burdens, so values pass through burdenToXPoint before they are drawn. Setters store
 * their value and ask replotIfNeedsRescaling whether the axes had to change; if not, they redraw
 * just the affected layers. Points stay in the shared buffer, which also decides the y range and
 * which phases plotAll draws.
 */
#include "u_BurdenPlotter.h"
#include "ui/KevaruTheme.h"

#include <QDebug>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
constexpr int messageMs = 3000;


QPen linePen(const QColor& color, int width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

struct StatusLook
{
    const char* icon;
    const char* box;
};

const QMap<int, StatusLook>& statusLooks()
{
    static const QMap<int, StatusLook> looks = {
        {u_BurdenPlotter::OVER_CURRENT_STAT, {":/resources/images/OverCurrent.png", "overCurrent"}},
        {u_BurdenPlotter::UNDER_CURRENT_STAT, {":/resources/images/UnderCurrent.png", "underCurrent"}},
        {u_BurdenPlotter::LOW_ACC_CURR_STAT, {":/resources/images/LowAccCurr.png", "lowAccuracyCurrent"}},
    };
    return looks;
}

// A status without an entry yields a zeroed StatusLook, whose null name leads to an invalid colour
// instead of a lookup.
QColor statusBoxColour(int status)
{
    const char* name = statusLooks().value(status).box;
    return name ? KevaruTheme::look().colour(QLatin1String(name)) : QColor();
}

QColor plotInk()
{
    return KevaruTheme::look().colour(QStringLiteral("text"));
}

// A different hatching per phase keeps overlapping pass regions apart.
const Qt::BrushStyle passPatterns[3] = {Qt::FDiagPattern, Qt::BDiagPattern, Qt::VerPattern};
}

u_BurdenPlotter::u_BurdenPlotter(const QVector<double>& burdens, int plotWidth, int plotHeight, QWidget* parent)
    : u_PhasePlotter(plotWidth, plotHeight, parent), textFont(KevaruTheme::paintFont(QStringLiteral("plotText"))), burdenList(burdens)
{
    pointStyle.color = KevaruTheme::look().colour(QStringLiteral("text"));
    textColor = pointStyle.color;
    initChart();
    createPlotLayers();
}

u_BurdenPlotter::~u_BurdenPlotter() = default;

// Needs two burdens, because the second one is the starting burden class of each phase; the last
// one is the starting maximum. With fewer, the defaults and axes stay unset.
void u_BurdenPlotter::initChart()
{
    if (burdenList.size() < 2) {
        qDebug() << Q_FUNC_INFO << "burdenList must have at least 2 items";
        return;
    }
    for (int phase = 0; phase < 3; ++phase) {
        maxBurdens[phase] = burdenList.last();
        burdenClasses[phase] = burdenList.at(1);
        accuracyClasses[phase] = 0.15;
    }
    const int n = burdenList.size();
    // Five burdens occupy positions 0 to 4 on an axis from -0.5 to 5.5, which leaves room for one
    // further mark, labelled "--".
    setXMinMax({-0.5, n + 0.5});
    setXGradStep(1);
    setYMinMax({-0.15, 1});
    setYGradStep(0.5);
    setYShowGradMinMax(false);
    setGradFont(KevaruTheme::paintFont(QStringLiteral("plotGrad")));
    setXAxisLabel(QStringLiteral("Burdens"));
    setYAxisLabel(QStringLiteral("ΔI (%)"));
    const int lastPosition = n - 1;
    const QVector<double> list = burdenList;
    // The list is captured by value, so the label function does not depend on the plotter's
    // member. Marks between whole positions and below 0 get no text, which also keeps the index
    // within the list.
    setXGradMaker([list, lastPosition](double value) -> QString {
        if (value != std::trunc(value))
            return QString();
        const int i = int(value);
        if (i > lastPosition)
            return QStringLiteral("--");
        if (i < 0)
            return QString();
        return QString::number(list.at(i), 'g', 6);
    });
    _resolveScale();
    drawCartesian();
    plotAll();
}

// Layers are labels, and Qt stacks later siblings above earlier ones, so the order runs from back
// to front: pass regions first, then lines, axis, texts and points, with the message last.
void u_BurdenPlotter::createPlotLayers()
{
    auto three = [this](QMap<int, int>& layers) {
        for (int phase = 0; phase < 3; ++phase)
            layers[phase] = createLayer();
    };
    three(passPolygonLayers);
    three(accLineLayers);
    three(burdenLineLayers);
    xAxisLayer = createLayer();
    three(accTextLayers);
    three(burdenTextLayers);
    for (int phase = 0; phase < 3; ++phase)
        addPhaseLayer(phase);
    errTextLayer = createLayer();
}

// Matches by exact equality. In a list of 0.1, 0.2 and 0.5, a burden of 0.5 gives 2, while 0.3 is
// not found and falls back to 0; callers that must tell these cases apart use inList first.
int u_BurdenPlotter::burdenToXPoint(double burden) const
{
    return qMax(0, burdenList.indexOf(burden));
}

// Widens the limits by 5 % on each side and returns a step of one leading digit for about six
// intervals. Limits of -1 and 0 become -1.05 and 0.05; a sixth of the span is 0.183, which rounds
// to a step of 0.2.
double u_BurdenPlotter::calcYGrad(double& yMin, double& yMax)
{
    // A flat set of values has no span to divide: give it one around the value.
    if (!(yMax > yMin)) {
        yMin -= 0.5;
        yMax += 0.5;
    }
    const double m = (yMax - yMin) * 0.05;
    yMin -= m;
    yMax += m;
    const double span = yMax - yMin;
    const int p = int(std::floor(std::log10(span / 6))) + 1;
    const double b = std::pow(10.0, p);
    const double s = span / 6 / b;
    const double d = std::pow(10.0, int(std::ceil(std::fabs(std::log10(s)))));
    const float e = std::round(float((s + 0.001) * d));
    return double(e) / d * b;
}

// Without points the range runs from the largest accuracy class below zero up to 0: classes of
// 0.15, 0.3 and 0.6 give -0.6 to 0. With the accuracy lines hidden it is -1 to 0.
u_BurdenPlotter::Range u_BurdenPlotter::getYPlotLimits() const
{
    Range r{-1, 0};
    if (accLinesVisible) {
        double largest = 0;
        for (double a : accuracyClasses)
            largest = qMax(largest, a);
        r.min = -largest;
    }
    // Points, where there are any, set the range alone.
    pointLimits(YAxis, false, r);
    return r;
}

u_BurdenPlotter::Range u_BurdenPlotter::getXPlotLimits() const
{
    Range r{0, 0};
    for (auto it = maxBurdens.cbegin(); it != maxBurdens.cend(); ++it) {
        if (!inList(it.value()))
            qDebug() << Q_FUNC_INFO << "X value not found for burden " << it.value() << " for phase " << it.key();
        r.max = qMax(r.max, double(burdenToXPoint(it.value())));
    }
    return r;
}

// The y axis grows but does not shrink: a range that fits inside the current one leaves it alone,
// so the scale stays steady as points change. True means the axes were redrawn, and callers then
// skip their own drawing.
bool u_BurdenPlotter::replotIfNeedsRescaling()
{
    Range r = getYPlotLimits();
    const double step = calcYGrad(r.min, r.max);
    if (!std::isfinite(step) || !(step > 0))
        return false;
    const bool unset = getMinY() == 0 && getMaxY() == 0;
    if (!(r.min < getMinY() || r.max > getMaxY() || unset))
        return false;
    setYMinMax({r.min, r.max});
    setYGradStep(step);
    redrawAxes();
    return true;
}

void u_BurdenPlotter::plotXAxis()
{
    clearLayer(xAxisLayer);
    plotPoints(xAxisLayer, {QPointF(getMinX(), 0), QPointF(getMaxX(), 0)}, plotInk(), 2, ChainPointConnect,
               SOLID_FILL, false);
}

// The line lies at minus the accuracy class across the full width. Both layers are cleared before
// the visibility test, so switching the lines off also removes what was drawn.
void u_BurdenPlotter::plotAccLine(int phase)
{
    if (!accLineLayers.contains(phase) || !accTextLayers.contains(phase) || !accuracyClasses.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "No accuracy line for phase " << phase;
        return;
    }
    const int line = accLineLayers.value(phase);
    const int text = accTextLayers.value(phase);
    clearLayer(line);
    clearLayer(text);
    if (!accLinesVisible)
        return;
    const double a = accuracyClasses.value(phase);
    plotPoints(line, {QPointF(getMinX(), -a), QPointF(getMaxX(), -a)}, accColors.value(phase, plotInk()), 2,
               ChainPointConnect, SOLID_FILL, false);
    const QFontMetrics fm(textFont);
    const QString label = QStringLiteral("ACC CLASS");
    // Pixel sizes are converted to plot units here, which places the text just below the line and
    // ends it 5 pixels from the right edge at any scale.
    putText(text, label,
            QPointF(getMaxX() - toXPlotScale(fm.horizontalAdvance(label) + 5), -a - toYPlotScale(fm.height() / 1.25)),
            textFont, textColor, 0);
}

// Draws a vertical line at the position of the burden class, with its title turned to run along
// it. A class missing from the list returns before the layers are cleared, so the earlier line
// stays.
void u_BurdenPlotter::plotBurdenLine(int phase)
{
    if (!burdenLineLayers.contains(phase) || !burdenTextLayers.contains(phase) || !burdenClasses.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "No burden line for phase " << phase;
        return;
    }
    const double b = burdenClasses.value(phase);
    if (!inList(b)) {
        qDebug() << Q_FUNC_INFO << "X value not found for burden class " << b << " for phase " << phase;
        return;
    }
    const int line = burdenLineLayers.value(phase);
    const int text = burdenTextLayers.value(phase);
    clearLayer(line);
    clearLayer(text);
    if (!burdenLinesVisible)
        return;
    const double x = burdenToXPoint(b);
    plotPoints(line, {QPointF(x, getMinY()), QPointF(x, getMaxY())}, burdenColors.value(phase, plotInk()), 2,
               ChainPointConnect, SOLID_FILL, false);
    const QFontMetrics fm(textFont);
    putText(text, QStringLiteral("BURDEN CLASS"), QPointF(x + toXPlotScale(fm.height()), getMinY() + toYPlotScale(5)),
            textFont, textColor, -90);
}

// The region is a rectangle from position 0 to the burden class and from the top of the plot down
// to minus accuracy times multiplier. With an accuracy of 0.3, a multiplier of 2 and a burden
// class at position 3, it spans 0 to 3 in x and ends at -0.6.
void u_BurdenPlotter::drawPassPolygon(int phase)
{
    if (!passPolygonLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "No pass region layer for phase " << phase;
        return;
    }
    const int layer = passPolygonLayers.value(phase);
    clearLayer(layer);
    if (!passPolygonsVisible)
        return;
    if (!burdenClasses.contains(phase) || !accuracyClasses.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "No burden class or accuracy for phase " << phase;
        return;
    }
    const double b = burdenToXPoint(burdenClasses.value(phase));
    const double bottom = -accuracyClasses.value(phase) * multipliers.value(phase, -1);
    const QColor color = passPolygonColors.value(phase, plotInk());
    QBrush brush(color, passPatterns[qBound(0, phase, 2)]);
    drawPolygon(layer, {QPointF(0, getMaxY()), QPointF(b, getMaxY()), QPointF(b, bottom), QPointF(0, bottom)},
                linePen(color, 2), brush);
}

// Points beyond the phase's maximum burden are left out of the drawing but remain in the buffer,
// so they still count towards the y range.
void u_BurdenPlotter::plotPhasePoints(int phase)
{
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "Layer index for phase " << phase << " not found!";
        return;
    }
    if (!maxBurdens.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "Max burden not found for phase " << phase;
        return;
    }
    const QList<QPointF> stored = phasePointsBuff.value(phase);
    if (stored.isEmpty()) {
        qDebug() << Q_FUNC_INFO << "No points found for phase " << phase;
        return;
    }
    const int last = burdenToXPoint(maxBurdens.value(phase));
    QList<QPointF> shown;
    for (const QPointF& p : stored) {
        if (p.x() <= last)
            shown << p;
    }
    drawPhasePoints(phase, shown);
}

// Goes by the stored points, so a phase that has received none gets no lines or region either.
void u_BurdenPlotter::plotAll()
{
    plotXAxis();
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        plotPhasePoints(it.key());
        plotAccLine(it.key());
        plotBurdenLine(it.key());
        drawPassPolygon(it.key());
    }
}

void u_BurdenPlotter::setAccuracyClass(int phase, double limit)
{
    // -1 is also the fallback for a phase without a class, so it must not pass as "unchanged"; a
    // NaN or infinite limit is dropped because it would spoil the range.
    if (!std::isfinite(limit) || (accuracyClasses.value(phase, -1) == limit && limit != -1))
        return;
    accuracyClasses[phase] = limit;
    if (!replotIfNeedsRescaling()) {
        plotAccLine(phase);
        drawPassPolygon(phase);
    }
}

void u_BurdenPlotter::setMultiplier(int phase, double multiplier)
{
    if (!std::isfinite(multiplier))
        return;
    multipliers[phase] = multiplier;
    if (!replotIfNeedsRescaling())
        drawPassPolygon(phase);
}

// A class above the phase's maximum burden is ignored, so when both rise, setMaxPlotBurden has to
// be called first.
void u_BurdenPlotter::setBurdenClass(int phase, double burden)
{
    if (!inList(burden)) {
        qDebug() << Q_FUNC_INFO << "Burden class not found in burden list";
        return;
    }
    if (burdenClasses.value(phase, -1) == burden || burden > maxBurdens.value(phase, -1))
        return;
    burdenClasses[phase] = burden;
    if (!replotIfNeedsRescaling()) {
        plotBurdenLine(phase);
        drawPassPolygon(phase);
    }
}

// Changing one phase's maximum discards the points of all phases, and callers must hand them over
// again. Setting the same maximum has no effect and keeps them.
void u_BurdenPlotter::setMaxPlotBurden(int phase, double burden)
{
    if (!inList(burden)) {
        qDebug() << Q_FUNC_INFO << "Invalid burden value " << burden;
        return;
    }
    if (maxBurdens.value(phase, -1) == burden)
        return;
    maxBurdens[phase] = burden;
    setXGradStep(1);
    const int position = burdenToXPoint(burden);
    // The axis is widened when the new position needs it and is never narrowed here.
    if (position + 0.5 > getMaxX())
        setXMinMax({-0.5, position + 0.5});
    u_AbstractPlotter::clear(false);
    phasePointsBuff.clear();
    _resolveScale();
    drawCartesian();
    plotAll();
}

// Replaces the phase's points, turning each burden into its position. The map is sorted by burden,
// so the points are listed in rising order of burden.
void u_BurdenPlotter::setPhasePoints(int phase, const QMap<double, double>& points)
{
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "Invalid phase value " << phase;
        return;
    }
    QList<QPointF> list;
    for (auto it = points.cbegin(); it != points.cend(); ++it) {
        // A value that is not a number has no place on the axis.
        if (std::isfinite(it.value()))
            list << QPointF(burdenToXPoint(it.key()), it.value());
    }
    // Must be stored before the rescaling test, which reads the range from this buffer.
    phasePointsBuff[phase] = list;
    if (replotIfNeedsRescaling())
        return;
    plotPhasePoints(phase);
    // Lines and region do not depend on the points, so they are drawn only if their layer is still
    // empty, as after setMaxPlotBurden.
    if (isLayerEmpty(accLineLayers.value(phase, -1)))
        plotAccLine(phase);
    if (isLayerEmpty(burdenLineLayers.value(phase, -1)))
        plotBurdenLine(phase);
    if (isLayerEmpty(passPolygonLayers.value(phase, -1)))
        drawPassPolygon(phase);
}

void u_BurdenPlotter::setPhaseStyle(int phase, const QColor& color)
{
    setPhaseColor(phase, color);
    setAccLineColor(phase, color);
    setBurdenLineColor(phase, color);
    setPassPolygonColor(phase, color);
}

// An overlay shows only when both its phase and its own kind are switched on, so showing a phase
// does not bring back lines that were turned off for all.
void u_BurdenPlotter::setPhaseVisible(int phase, bool visible)
{
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << "Invalid phase value " << phase;
        return;
    }
    u_PhasePlotter::setPhaseVisible(phase, visible);
    setLayerVisible(passPolygonLayers.value(phase), visible && passPolygonsVisible);
    setLayerVisible(burdenLineLayers.value(phase), visible && burdenLinesVisible);
    setLayerVisible(burdenTextLayers.value(phase), visible && burdenLinesVisible);
    setLayerVisible(accLineLayers.value(phase), visible && accLinesVisible);
    setLayerVisible(accTextLayers.value(phase), visible && accLinesVisible);
}

bool u_BurdenPlotter::isPhaseVisible(int phase) const
{
    return isLayerVisible(phaseLayers.value(phase, -1));
}

// Takes effect the next time a line title is drawn; existing titles keep their look.
void u_BurdenPlotter::setTextStyle(const QFont& font, const QColor& color)
{
    textFont = font;
    textColor = color;
}

void u_BurdenPlotter::setErrTextStyle(const QFont& font, const QColor& color, const QBrush& brush)
{
    errTextFont = font;
    errTextColor = color;
    errTextBrush = brush;
}

void u_BurdenPlotter::setErrText(const QString& text, CurrStatus status)
{
    errText = text;
    currStat = status;
    writeErrMessage();
}

// Clears the text but keeps the status, so the icon of a current warning stays on the plot.
void u_BurdenPlotter::clearErrText()
{
    errText.clear();
    writeErrMessage();
}

bool u_BurdenPlotter::hasDisplayedError() const
{
    return isLayerVisible(errTextLayer) && !isLayerEmpty(errTextLayer);
}

bool u_BurdenPlotter::isMessageTimerActive() const
{
    return messageTimer && messageTimer->isActive();
}

// Shows text, icon or both. Text with an icon disappears after three seconds and leaves the icon;
// text without one stays until it is replaced or cleared.
void u_BurdenPlotter::writeErrMessage()
{
    // A timeout left over from the previous message would otherwise wipe the new one too early.
    if (messageTimer)
        messageTimer->stop();
    clearLayer(errTextLayer);
    if (errText.isEmpty() && currStat == INVALID_CURR_STAT)
        return;
    const bool hasIcon = statusLooks().contains(currStat);
    const QImage icon = hasIcon ? QImage(QLatin1String(statusLooks().value(currStat).icon)) : QImage();
    if (!errText.isEmpty()) {
        const QFontMetrics fm(errTextFont);
        const double w = toXPlotScale(fm.horizontalAdvance(errText));
        const double h = toYPlotScale(fm.height());
        const double iw = toXPlotScale(icon.width());
        // Leaves room for the icon on the right and 5 pixels on each side of the text. With a 32
        // pixel icon and 100 pixels of text, the box starts 142 pixels from the right edge and is
        // 110 wide.
        const double left = getMaxX() - iw - w - toXPlotScale(10);
        if (hasIcon)
            drawPolygon(errTextLayer,
                        {QPointF(left, getMaxY() - 1.5 * h - toYPlotScale(5)),
                         QPointF(left + w + toXPlotScale(10), getMaxY() - 1.5 * h - toYPlotScale(5)),
                         QPointF(left + w + toXPlotScale(10), getMaxY() - 0.5 * h),
                         QPointF(left, getMaxY() - 0.5 * h)},
                        QPen(Qt::transparent), QBrush(statusBoxColour(currStat)));
        putText(errTextLayer, errText, QPointF(left + toXPlotScale(5), getMaxY() - h - toYPlotScale(5)), errTextFont,
                errTextColor, 0);
    }
    if (!hasIcon)
        return;
    showIconOnly();
    if (errText.isEmpty())
        return;
    // The timer is created once, when first needed, and belongs to the plotter. Its handler reads
    // currStat when it fires, so it draws the icon of the status then in force.
    if (!messageTimer) {
        messageTimer = new QTimer(this);
        messageTimer->setSingleShot(true);
        connect(messageTimer, &QTimer::timeout, this, [this] {
            clearLayer(errTextLayer);
            showIconOnly();
        });
    }
    messageTimer->start(messageMs);
}

// Paints onto a copy of the layer's picture, which keeps any text already there; an empty layer
// first gets a transparent picture of its own size. The position is in pixels, 5 from the top and
// right edges, so it does not depend on the axes.
void u_BurdenPlotter::showIconOnly()
{
    QLabel* layer = getLayer(errTextLayer);
    if (!layer || !statusLooks().contains(currStat))
        return;
    const QImage icon(QLatin1String(statusLooks().value(currStat).icon));
    QPixmap picture = layer->pixmap(Qt::ReturnByValue);
    if (picture.isNull()) {
        picture = QPixmap(layer->size());
        picture.fill(Qt::transparent);
    }
    QPainter painter(&picture);
    painter.drawImage(layer->width() - icon.width() - 5, 5, icon);
    painter.end();
    layer->setPixmap(picture);
}
