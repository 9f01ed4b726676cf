/*
 * Plots ratio error against phase error for three phases and fits both axes to the accuracy
 * classes, multipliers and points. A changed class or multiplier goes through
 * replotIfNeedsRescaling; when that returns false the axes have stayed as they were, and the
 * setter redraws just the layers it affects. Styles are only stored and take effect at the next
 * drawing. The message has its own layer, whose picture blinkTick fades from a saved copy while
 * the timer runs.
 */
#include "u_RatioPlotter.h"

#include "Common/rules/AccuracyClass.h"
#include "ui/KevaruTheme.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
constexpr int blinkIntervalMs = 200;

}

u_RatioPlotter::u_RatioPlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_PhasePlotter(plotWidth, plotHeight, parent), errTextFont(KevaruTheme::paintFont(QStringLiteral("plotMessage"))),
      textFont(KevaruTheme::paintFont(QStringLiteral("plotText")))
{
    errTextBrush = QBrush(KevaruTheme::look().colour(QStringLiteral("plotMessageShade")));
    errTextColor = KevaruTheme::look().colour(QStringLiteral("text"));
    textColor = errTextColor;
    pointStyle.radius = 3;
    pointStyle.color = KevaruTheme::look().colour(QStringLiteral("text"));
    initChart();
    createPlotLayers();
}

u_RatioPlotter::~u_RatioPlotter() = default;

double u_RatioPlotter::getPhaseErr(double accuracy) { return AccuracyClass::phaseLimitOf(accuracy); }
double u_RatioPlotter::getAccClass(double phaseErr) { return AccuracyClass::ratioLimitOf(phaseErr); }
double u_RatioPlotter::getIdealPhaseLimit(double phaseErr) { return 6.0 * double(qint64(std::ceil(phaseErr / 6.0))); }
double u_RatioPlotter::getIdealAccuracyLimit(double accuracy)
{
    // Rounds up to a multiple of 0.15, so 0.2 becomes 0.3 and a sixth of it is a grid step of
    // 0.05.
    return 0.15 * double(qint64(std::ceil(accuracy / 0.15)));
}

QList<QPointF> u_RatioPlotter::getPolygonPoints(double accuracy)
{
    return AccuracyClass(accuracy).corners();
}

void u_RatioPlotter::initChart()
{
    for (int phase = 0; phase < 3; ++phase) {
        accuracyClasses[phase] = 0.15;
        multipliers[phase] = 1.0;
    }
    // At 52 minutes per percent, class 0.15 allows 7.8 minutes, which gives an axis from -12 to
    // 12.
    const double x = getIdealPhaseLimit(getPhaseErr(0.15));
    setXMinMax({-x, x});
    setXGradStep(x / 6);
    setYMinMax({-0.15, 0.15});
    setYGradStep(0.025);
    setAxesLabels(QStringLiteral("Phase Err (minutes)"), QStringLiteral("Ratio Error (%)"));
    _resolveScale();
    drawCartesian();
}

void u_RatioPlotter::createPlotLayers()
{
    for (int phase = 0; phase < 3; ++phase) {
        ieeeParalLayers[phase] = createLayer();
        userDefParalLayers[phase] = createLayer();
        addPhaseLayer(phase);
    }
    errTextLayer = createLayer();
}

double u_RatioPlotter::multiplierOf(int phase) const
{
    // A phase without an entry counts as 1.0, which leaves its class unmultiplied.
    const double m = multipliers.value(phase, -1);
    if (m == -1) {
        qWarning() << Q_FUNC_INFO << ": No corresponding multiplier value for phase " << phase << ". Using 1.0";
        return 1.0;
    }
    return m;
}

u_RatioPlotter::Range u_RatioPlotter::getYPlotLimits() const
{
    Range r;
    bool set = false;
    // A pixel length turned into axis units, as writeErrMessage does with its text size; the
    // margin is thus ten pixels at the current scale.
    const double my = toYPlotScale(10);
    for (auto it = accuracyClasses.cbegin(); it != accuracyClasses.cend(); ++it) {
        const double f = my + multiplierOf(it.key()) * it.value();
        // The flag lets the first class replace the initial -1 of Range. Without it a limit of 0.6
        // would leave the minimum at -1, since -1 is already below -0.6.
        if (!set || r.max < f)
            r.max = f;
        if (!set || r.min > -f)
            r.min = -f;
        set = true;
    }
    PRange points;
    // Points can only widen the range, and may do so on one side alone; replotIfNeedsRescaling
    // makes it symmetric again by taking the larger magnitude.
    if (pointLimits(YAxis, false, points)) {
        r.max = set ? qMax(r.max, points.max + my) : points.max + my;
        r.min = set ? qMin(r.min, points.min - my) : points.min - my;
    }
    return r;
}

u_RatioPlotter::Range u_RatioPlotter::getXPlotLimits() const
{
    Range r;
    bool set = false;
    const double mx = toXPlotScale(10);
    for (auto it = accuracyClasses.cbegin(); it != accuracyClasses.cend(); ++it) {
        // The class is multiplied first and then converted to minutes: class 0.3 with multiplier 2
        // gives 0.6 percent, or 31.2 minutes, plus the margin.
        const double f = mx + getPhaseErr(multiplierOf(it.key()) * it.value());
        if (!set || r.max < f)
            r.max = f;
        if (!set || r.min > -f)
            r.min = -f;
        set = true;
    }
    PRange points;
    if (pointLimits(XAxis, false, points)) {
        r.max = set ? qMax(r.max, points.max + mx) : points.max + mx;
        r.min = set ? qMin(r.min, points.min - mx) : points.min - mx;
    }
    return r;
}

bool u_RatioPlotter::replotIfNeedsRescaling()
{
    const Range yr = getYPlotLimits();
    const Range xr = getXPlotLimits();
    const double a = qMax(std::fabs(yr.max), std::fabs(yr.min));
    const double p = qMax(std::fabs(xr.max), std::fabs(xr.min));
    double x = 0;
    double y = 0;
    // The axis that needs more room decides and the other follows by the slope. With a = 0.32 and
    // p = 14, 0.32 percent is 16.64 minutes and wins: y becomes 0.45, and its 23.4 minutes round
    // up to x = 24. With p = 20 the phase error wins: x becomes 24, and its 0.46 percent rounds up
    // to y = 0.6.
    if (getPhaseErr(a) > p) {
        y = getIdealAccuracyLimit(a);
        x = getIdealPhaseLimit(getPhaseErr(y));
    } else {
        x = getIdealPhaseLimit(p);
        y = getIdealAccuracyLimit(getAccClass(x));
    }
    // Written as negated comparisons so that NaN fails as well; the current axes then stay.
    if (!(x > 0) || !(y > 0) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    bool drawn = false;
    // Equal limits end the work only if at least one class parallelogram is already drawn, so a
    // chart that has none still gets its axes redrawn. The exact comparison below works because
    // limits are rounded to fixed steps.
    for (int layer : qAsConst(ieeeParalLayers))
        drawn = drawn || !isLayerEmpty(layer);
    if (x == getMaxX() && y == getMaxY() && drawn)
        return false;
    setYMinMax({-y, y});
    setXMinMax({-x, x});
    // Half an axis has six steps, or three from 1000 up: 24 gives a step of 4, 1200 a step of 400.
    setXGradStep(x >= 1000 ? x / 3 : x / 6);
    setYGradStep(y >= 1000 ? y / 3 : y / 6);
    redrawAxes();
    return true;
}

void u_RatioPlotter::plotAll()
{
    for (int phase = 0; phase < 3; ++phase) {
        drawIEEEParal(phase);
        drawUserDefParal(phase);
    }
    plotVisiblePhases();
    writeErrMessage();
}

void u_RatioPlotter::drawIEEEParal(int phase)
{
    if (!ieeeParalLayers.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": No corresponding ieee paral. layer for phase " << phase;
        return;
    }
    const int layer = ieeeParalLayers.value(phase);
    // Cleared before the class is looked up, so a phase without a class ends with an empty layer
    // instead of its old outline.
    clearLayer(layer);
    const QPen pen = ieeeParalPens.value(phase, QPen());
    const QBrush brush = ieeeParalBrushes.value(phase, QBrush(Qt::NoBrush));
    if (!accuracyClasses.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": No corresponding accuracy class for phase " << phase;
        return;
    }
    drawPolygon(layer, getPolygonPoints(accuracyClasses.value(phase)), pen, brush);
}

void u_RatioPlotter::drawUserDefParal(int phase)
{
    if (!userDefParalLayers.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": No corresponding user paral. layer for phase " << phase;
        return;
    }
    const int layer = userDefParalLayers.value(phase);
    // setPhaseVisible hides this layer while the multiplier is 1 or less, so a visible phase needs
    // it shown again once the multiplier has risen.
    if (phaseVisibility.value(phase, false))
        setLayerVisible(layer, true);
    // Clearing comes before the multiplier test: when a multiplier drops from 2 to 1, the wider
    // parallelogram disappears and none replaces it, as it would coincide with the class's own.
    clearLayer(layer);
    if (!accuracyClasses.contains(phase) || !multipliers.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": No corresponding accuracy and/or multiplier for phase " << phase;
        return;
    }
    const double m = multipliers.value(phase);
    if (!(m > 1))
        return;
    drawPolygon(layer, getPolygonPoints(accuracyClasses.value(phase) * m), userDefParalPens.value(phase, QPen()),
                userDefParalBrushes.value(phase, QBrush(Qt::NoBrush)));
}

// A phase's points come with its accuracy parallelogram.
void u_RatioPlotter::plotPhasePoints(int phase)
{
    if (phasePointsBuff.value(phase).isEmpty())
        return;
    u_PhasePlotter::plotPhasePoints(phase);
    // Only an empty layer is filled, so new points do not redraw an outline that is already there.
    if (isLayerEmpty(ieeeParalLayers.value(phase, -1)))
        drawIEEEParal(phase);
}

void u_RatioPlotter::setAccuracyClass(int phase, double accuracy)
{
    if (!ieeeParalLayers.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    if (accuracyClasses.value(phase, -1) == -1) {
        qWarning() << Q_FUNC_INFO << ": No corresponding accuracy class for phase " << phase;
        return;
    }
    // NaN is unequal even to itself, so without the finite test it would pass as a new value and
    // reach the axis limits.
    if (!std::isfinite(accuracy) || accuracyClasses.value(phase) == accuracy)
        return;
    accuracyClasses[phase] = accuracy;
    if (!replotIfNeedsRescaling()) {
        drawIEEEParal(phase);
        drawUserDefParal(phase);
    }
}

void u_RatioPlotter::setMultiplier(int phase, double multiplier)
{
    if (!userDefParalLayers.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    if (multipliers.value(phase, -1) == -1) {
        qWarning() << Q_FUNC_INFO << ": No corresponding multiplier value for phase " << phase;
        return;
    }
    if (!std::isfinite(multiplier) || multipliers.value(phase) == multiplier)
        return;
    multipliers[phase] = multiplier;
    // The multiplier does not affect the plain class outline, so only the wider parallelogram is
    // redrawn.
    if (!replotIfNeedsRescaling())
        drawUserDefParal(phase);
}

void u_RatioPlotter::setPhasePoints(int phase, const QList<QPointF>& points)
{
    // One lock for every ratio plotter, as the drawing shares the layers' pictures.
    static QMutex lock;
    QMutexLocker locker(&lock);
    if (!hasPhase(phase)) {
        qDebug() << Q_FUNC_INFO << "Invalid phase value " << phase;
        return;
    }
    // The points must be stored first, as showPhasePoints is given nothing but the phase.
    keepPhasePoints(phase, points);
    showPhasePoints(phase);
}

void u_RatioPlotter::setPhaseVisible(int phase, bool visible)
{
    if (!hasPhase(phase)) {
        qDebug() << Q_FUNC_INFO << "Invalid phase value " << phase;
        return;
    }
    u_PhasePlotter::setPhaseVisible(phase, visible);
    setLayerVisible(ieeeParalLayers.value(phase), visible);
    setLayerVisible(userDefParalLayers.value(phase), visible && multipliers.value(phase, 1) > 1);
}

void u_RatioPlotter::setIEEEParalStyle(int phase, const QPen& pen, const QBrush& brush)
{
    ieeeParalPens[phase] = pen;
    ieeeParalBrushes[phase] = brush;
}

void u_RatioPlotter::setUserDefParalStyle(int phase, const QPen& pen, const QBrush& brush)
{
    userDefParalPens[phase] = pen;
    userDefParalBrushes[phase] = brush;
}

void u_RatioPlotter::setPhaseStyle(int phase, const QColor& color)
{
    static const Qt::BrushStyle hatches[3] = {Qt::VerPattern, Qt::HorPattern, Qt::FDiagPattern};
    setPhaseColor(phase, color);
    setIEEEParalStyle(phase, QPen(QBrush(color), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), QBrush(Qt::NoBrush));
    // The transparent pen leaves hatching without an outline. qBound keeps the index inside the
    // table, so a phase above 2 takes the last hatch.
    setUserDefParalStyle(phase, QPen(Qt::transparent), QBrush(color, hatches[qBound(0, phase, 2)]));
}

void u_RatioPlotter::setTextStyle(const QFont& font, const QColor& color)
{
    textFont = font;
    textColor = color;
}

QPolygonF u_RatioPlotter::errorParallegramPolygon(int phase) const
{
    if (!userDefParalLayers.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return QPolygonF();
    }
    if (!accuracyClasses.contains(phase)) {
        qWarning() << Q_FUNC_INFO << ": No corresponding accuracy class for phase " << phase;
        return QPolygonF();
    }
    // The multiplier is applied here even at 1 or below, where drawUserDefParal draws nothing; at
    // 1 the result is the class's own parallelogram.
    return QPolygonF(QVector<QPointF>::fromList(getPolygonPoints(accuracyClasses.value(phase) * multiplierOf(phase))));
}

void u_RatioPlotter::setErrText(const QString& text)
{
    errText = text;
    writeErrMessage();
}

void u_RatioPlotter::clearErrText()
{
    clearLayer(errTextLayer);
    errText.clear();
}

void u_RatioPlotter::writeErrMessage()
{
    clearLayer(errTextLayer);
    if (errText.isEmpty())
        return;
    const QFontMetrics fm(errTextFont);
    // Text sizes are in pixels and the layer is drawn in axis units, hence the conversion. On an
    // axis from -12 to 12, a text 6 units wide starts at -12 + (24 - 6) / 2 = -3 and so ends at 3.
    const double w = toXPlotScale(fm.horizontalAdvance(errText));
    const double h = toYPlotScale(fm.height());
    const double x = getMinX() + ((getMaxX() - getMinX()) - w) / 2;
    const double y = getMinY() + h;
    const double px = toXPlotScale(5);
    const double py = toYPlotScale(5);
    // The shade is drawn before the text because both share one layer, and it would otherwise
    // cover the words.
    drawPolygon(errTextLayer,
                {QPointF(x - px, y + h), QPointF(x + w + px, y + h), QPointF(x + w + px, y - py),
                 QPointF(x - px, y - py)},
                QPen(Qt::transparent), errTextBrush);
    putText(errTextLayer, errText, QPointF(x, y), errTextFont, errTextColor, 0);
}

bool u_RatioPlotter::isErrTextBlinking() const
{
    return errTextTimer && errTextTimer->isActive();
}

void u_RatioPlotter::setErrTextBlink(bool on)
{
    QLabel* layer = getLayer(errTextLayer);
    if (!layer) {
        qWarning() << Q_FUNC_INFO << "-- layer is null";
        return;
    }
    // Starting needs a picture to fade, while a request to stop passes even when the layer has
    // none.
    if (layer->pixmap(Qt::ReturnByValue).isNull() && on) {
        qWarning() << Q_FUNC_INFO << "-- pmap is null";
        return;
    }
    if (!on) {
        if (errTextTimer && errTextTimer->isActive()) {
            errTextTimer->stop();
            // The timer may stop in the middle of a fade, so the full picture is put back.
            layer->setPixmap(blinkSaved);
        }
        return;
    }
    if (!layer->isVisible())
        layer->setVisible(true);
    // Created at the first blink and owned by the plotter. The connection is made only here, since
    // connecting at each start would run blinkTick several times per interval.
    if (!errTextTimer) {
        errTextTimer = new QTimer(this);
        errTextTimer->setInterval(blinkIntervalMs);
        connect(errTextTimer, &QTimer::timeout, this, &u_RatioPlotter::blinkTick);
    }
    blinkLevel = 255;
    blinkSaved = layer->pixmap(Qt::ReturnByValue);
    errTextTimer->start();
}

void u_RatioPlotter::blinkTick()
{
    QLabel* layer = getLayer(errTextLayer);
    if (!layer)
        return;
    // The level runs 245, 235 and on down to 185; the eighth tick reaches 175 and goes back to 255
    // with the full picture. At 200 ms a tick, one cycle lasts 1.6 seconds.
    blinkLevel -= 10;
    if (blinkLevel <= 180) {
        blinkLevel = 255;
        layer->setPixmap(blinkSaved);
        return;
    }
    // Each fade starts from the saved picture, not from the one shown, so the steps do not
    // compound: level 185 leaves about 73 percent of the original opacity.
    QPixmap faded = blinkSaved;
    QPainter painter(&faded);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // Only the alpha counts: the picture keeps that much of its opacity.
    painter.fillRect(faded.rect(), QColor(0, 0, 0, blinkLevel));
    painter.end();
    layer->setPixmap(faded);
}
