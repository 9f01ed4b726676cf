/*
 * Draws CT results as charts at the document's y: accuracy parallelograms with the measured points
 * in them, and line charts of a value against burden. The parallelogram plots cover the CTs that
 * validCts() lets through and scale themselves so that the largest limit or measured value M spans
 * 666 of the 740 plot side; the line charts take every result handed in. Results, ratio rows and
 * colours come from the slots object, which is held by reference and must outlive the charts. The
 * drawing methods change the shared painter's pen and brush, and put them back through
 * resetPenAndBrush() when they finish.
 */
#include "KevaruCtCharts.h"

#include "Common/rules/AccuracyClass.h"
#include "Common/ui/reportCreators/ReportDocument.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Gate for numbers that are divided by or used as a size: NaN, infinity, 0 and negative values all
// fail it.
bool usable(double value)
{
    return std::isfinite(value) && value > 0;
}

// The class's parallelogram scaled so that both its limits are a pixels from
// the centre; the screen's y grows downwards.
void drawParallelogram(QPainter& painter, double cx, double cy, double a)
{
    // Any class would do here: each corner is divided by the limits of its own shape, so only a
    // sets the size.
    const AccuracyClass shape(1);
    const QList<QPointF> corners = shape.corners();
    const auto at = [&](int corner) {
        const QPointF c = corners.at(corner);
        return QPoint(int(cx + a * (c.x() / shape.phaseLimit())), int(cy - a * (c.y() / shape.ratioLimit())));
    };
    // Bottom, top, then the two slanted sides.
    for (const auto& [from, to] : {std::pair{2, 3}, std::pair{1, 0}, std::pair{2, 1}, std::pair{0, 3}})
        painter.drawLine(at(from), at(to));
}

// A measurement's point on the inner parallelogram of half-size a.
QPoint pointOf(double cx, double cy, double a, const CtBurdenAndRatioMeasurement& m, double limit)
{
    // An error equal to its limit lands exactly a pixels from the centre. With a = 333, a limit of
    // 0.3 and a ratio error of 0.15, the point is about 166 pixels above it. Points beyond the
    // limits are not clipped.
    const double phaseLimit = KevaruCtSlots::getPhaseError(limit);
    return QPoint(int(cx + a * (m.deltaPhase * 60) / phaseLimit), int(cy - a * m.percentRatioError() / limit));
}

void drawPoint(QPainter& painter, QPoint p)
{
    // A QRect made from two corners includes both, so -8 to +7 gives a circle 16 wide.
    painter.drawEllipse(QRect(QPoint(p.x() - 8, p.y() - 8), QPoint(p.x() + 7, p.y() + 7)));
}

QPen axisPen(const QPen& current, qreal space)
{
    // Starting from the current pen keeps its colour; only the width and the dashes change. Qt
    // counts dash lengths in pen widths.
    QPen pen = current;
    pen.setWidthF(0.8);
    pen.setStyle(Qt::DashLine);
    pen.setDashPattern({20, space});
    return pen;
}
}

QVector<int> KevaruCtCharts::validCts() const
{
    QVector<int> valid;
    for (int ct = 0; ct < 3; ++ct) {
        if (m_slots.isValid(ct))
            valid << ct;
    }
    return valid;
}

// The gap between dashes grows with k, as 8, 12 and 16, so that the outlines of CTs drawn over
// each other can be told apart.
QPen KevaruCtCharts::dashedPen(int ct, int k) const
{
    QPen pen = m_slots.context.document.painter().pen();
    pen.setStyle(Qt::DashLine);
    pen.setWidth(4);
    pen.setColor(m_slots.context.phColors.at(ct));
    pen.setDashPattern({8, qreal((k + 2) * 4)});
    return pen;
}

// Works in two passes: the first finds one M over the valid CTs, the second draws each CT at that
// common scale, so that their boxes can be compared in one plot.
void KevaruCtCharts::drawRatioOnlyPlotter(int xOffset, int yOffset)
{
    ReportDocument& doc = m_slots.context.document;
    QPainter& painter = doc.painter();
    // Past this test the list has at least one entry, which the multiplier label needs for
    // first().
    if (m_results.isEmpty()
        || std::all_of(m_results.begin(), m_results.end(), [](const CtTestResult& r) { return !r.testError.isEmpty(); }))
        return;
    const double Y = doc.y;
    const int cx = xOffset + plotSide / 2;
    const int cy = int(yOffset + Y + plotSide / 2);
    painter.setPen(axisPen(painter.pen(), 60));
    painter.drawLine(QPoint(xOffset, cy), QPoint(xOffset + plotSide, cy));
    painter.drawLine(QPoint(cx, int(yOffset + Y)), QPoint(cx, int(yOffset + Y + plotSide)));
    painter.setFont(m_slots.context.fonts.table);
    painter.drawText(QPoint(xOffset, cy - 334),
                     QStringLiteral("CT Multiplier: %1x").arg(QString::number(m_results.first().accClassMultiplier)));

    const QVector<int> valid = validCts();
    const auto measurementAt = [&](int ct, double burden) {
        return m_slots.result[ct].getMeasurementWithTargetBurdenAt(burden);
    };
    // M starts as the largest class limit times its multiplier. The measured values at the burdens
    // of the three ratio rows can then only widen it.
    double M = 0;
    for (const int ct : valid) {
        const auto m = measurementAt(ct, KevaruCtSlots::burdenClassValue(m_slots.ratio[ct]));
        M = std::max(M, m_slots.result[ct].accClassMultiplier * m_slots.classLimit(ct, m));
    }
    for (const int ct : valid) {
        for (int row = 0; row < 3; ++row) {
            const double tcf = measurementAt(ct, KevaruCtSlots::burdenClassValue(m_slots.ratio[row])).computedAccClass;
            // A comparison with NaN is false, so a value that is not a number leaves M as it was.
            if (tcf > M)
                M = tcf;
        }
    }
    for (int k = 0; k < valid.size(); ++k) {
        const int ct = valid.at(k);
        const double multiplier = m_slots.result[ct].accClassMultiplier;
        const auto m = measurementAt(ct, KevaruCtSlots::burdenClassValue(m_slots.ratio[ct]));
        const double limit = m_slots.classLimit(ct, m);
        // With multiplier 2, limit 0.3 and M 0.6, E is 666: the outer box has a half-size of 333
        // and the inner one 166.5. A measured value of 1.2 would raise M and halve both.
        const double E = multiplier * limit / M * 666;
        // Dividing by a zero M gives infinity or NaN instead of stopping the program, so checking
        // after the division is enough. Only this CT is left out.
        if (!usable(limit) || !usable(M) || !usable(E) || !usable(multiplier))
            continue;
        QPen pen = dashedPen(ct, k);
        QBrush brush = painter.brush();
        brush.setColor(m_slots.context.phColors.at(ct));
        painter.setPen(pen);
        painter.setBrush(brush);
        drawParallelogram(painter, cx, cy, E / 2);
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        // The solid inner box is the class limit without the multiplier, and it is the one
        // pointOf() measures against.
        const double a = E / multiplier / 2;
        drawParallelogram(painter, cx, cy, a);
        brush.setStyle(Qt::SolidPattern);
        painter.setBrush(brush);
        drawPoint(painter, pointOf(cx, cy, a, m, limit));
    }
    doc.resetPenAndBrush();
}

void KevaruCtCharts::drawRatioWithBurdenPlotters()
{
    if (m_results.isEmpty())
        return;
    ReportDocument& doc = m_slots.context.document;
    QPainter& painter = doc.painter();
    const QVector<int> valid = validCts();
    // Three plots of 740 are wider than the printable page: they share it.
    const double side = std::min<double>(plotSide, valid.isEmpty() ? plotSide : double(doc.width()) / valid.size());
    const double scale = side / plotSide;
    for (int k = 0; k < valid.size(); ++k) {
        painter.save();
        // Moving comes before scaling, so k * side is in page pixels. On a page 2100 wide with
        // three CTs, each plot gets 700, starts at 0, 700 or 1400, and is shrunk by 700/740.
        painter.translate(k * side, int(doc.y));
        painter.scale(scale, scale);
        drawTcfPlot(valid.at(k), k);
        painter.restore();
    }
    doc.resetPenAndBrush();
}

void KevaruCtCharts::drawTcfPlot(int ct, int k)
{
    // Plot coordinates: the plot's top left corner is the origin.
    QPainter& painter = m_slots.context.document.painter();
    const int cx = plotSide / 2;
    const int cy = plotSide / 2;
    QPen axes = axisPen(painter.pen(), 60);
    axes.setColor(Qt::black);
    painter.setPen(axes);
    painter.drawLine(QPoint(cx - plotSide / 2, cy), QPoint(cx + plotSide / 2, cy));
    painter.drawLine(QPoint(cx, 0), QPoint(cx, plotSide));
    const CtTestResult& result = m_slots.result[ct];
    painter.setFont(m_slots.context.fonts.table);
    painter.drawText(QPoint(cx - plotSide / 2, cy - 334),
                     QStringLiteral("CT Multiplier: %1x").arg(QString::number(result.accClassMultiplier)));
    painter.drawText(QPoint(cx - plotSide / 2, cy - 298),
                     QStringLiteral("Phase: %1").arg(KevaruReportContext::phChar().at(ct)));

    QPen pen = dashedPen(ct, k);
    QBrush brush = painter.brush();
    brush.setColor(m_slots.context.phColors.at(ct));
    painter.setPen(pen);
    painter.setBrush(brush);
    const QVector<CtBurdenAndRatioMeasurement>& points = result.burdenAndRatioMeasurements;
    // The limit is taken at the first burden point and used for all of them; with no points a
    // default measurement stands in.
    const double limit = m_slots.classLimit(ct, points.isEmpty() ? CtBurdenAndRatioMeasurement() : points.first());
    const double multiplier = result.accClassMultiplier;
    const double box = multiplier * limit;
    // M belongs to this CT alone, so equal class limits can come out at different sizes in
    // neighbouring plots.
    double M = box;
    for (const auto& point : points)
        M = std::max(M, point.computedAccClass);
    const double E = box / M * 666;
    // Leaves the axes and labels without boxes or points. The caller's restore() still runs, so
    // returning here leaves nothing behind on the painter.
    if (!usable(limit) || !usable(M) || !usable(E) || !usable(multiplier))
        return;
    drawParallelogram(painter, cx, cy, E / 2);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    const double a = E / multiplier / 2;
    drawParallelogram(painter, cx, cy, a);
    brush.setStyle(Qt::SolidPattern);
    painter.setBrush(brush);
    QPoint previous;
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = pointOf(cx, cy, a, points.at(i), limit);
        // Points are joined in the order in which they are stored.
        if (i > 0)
            painter.drawLine(previous, p);
        drawPoint(painter, p);
        previous = p;
    }
}

void KevaruCtCharts::drawDeltaRatioBurdenLineChart()
{
    drawLineChart(LineValue::RatioChange);
}

void KevaruCtCharts::drawDeltaCurrentBurdenLineChart()
{
    drawLineChart(LineValue::CurrentChange);
}

// Both kinds share the frame, axes and scaling; they differ in valueOf() and in the right edge R
// of the grid.
void KevaruCtCharts::drawLineChart(LineValue kind)
{
    ReportDocument& doc = m_slots.context.document;
    QPainter& painter = doc.painter();
    const int W = doc.width();
    const double Y = doc.y;
    const int R = kind == LineValue::RatioChange ? W - 52 : W - 13;
    const int P = R - 120;
    const QFont font = m_slots.context.fonts.chart;
    const QFontMetricsF metrics = doc.metrics(font);
    painter.setFont(font);

    const QPoint corners[] = {{0, int(Y)}, {0, int(Y + 740)}, {W, int(Y + 740)}, {W, int(Y)}, {0, int(Y)}};
    for (int i = 0; i < 4; ++i)
        painter.drawLine(corners[i], corners[i + 1]);
    painter.drawLine(QPoint(120, int(Y + 40)), QPoint(120, int(Y + 700)));
    const int A = int(Y + 370);
    painter.drawLine(QPoint(120, A), QPoint(W - 52, A));

    // The current change is relative to the result's own first measurement: 5.0 followed by 4.9
    // gives -2 percent. A first current of 0 gives infinity or NaN, which the callers skip. It is
    // called only from loops over the measurements, so first() has an entry.
    const auto valueOf = [&](const CtTestResult& result, const CtBurdenAndRatioMeasurement& m) {
        if (kind == LineValue::RatioChange)
            return m.percentRatioError();
        const double first = result.burdenAndRatioMeasurements.first().secCurrent;
        return (m.secCurrent - first) / first * 100;
    };
    QVector<double> burdens;
    double c = 0;
    for (const CtTestResult& result : m_results) {
        for (const auto& m : result.burdenAndRatioMeasurements) {
            if (!burdens.contains(m.targetBurden))
                burdens << m.targetBurden;
            // Rounding up gives the scale a whole number at its ends: magnitudes of 0.3 and 2.4
            // make c equal 3.
            if (const double v = valueOf(result, m); std::isfinite(v))
                c = std::max(c, std::ceil(std::fabs(v)));
        }
    }
    // xOf() places a burden by its position in this list, so the list must be sorted before
    // anything is drawn. Spacing is even, not in proportion to the burden.
    std::sort(burdens.begin(), burdens.end());
    // Every burden gets a place on the axis; values all 0 still get a scale.
    const int step = burdens.isEmpty() ? 0 : P / burdens.size();
    if (c == 0)
        c = 1;
    const auto xOf = [&](double burden) { return 120 + int(burdens.indexOf(burden)) * step; };
    // Plus and minus c land 330 from the middle line, which are the two ends of the value axis.
    const auto yOf = [&](double v) { return int(A - v / c * 330); };

    for (const double burden : burdens) {
        const int x = xOf(burden);
        painter.drawLine(QPoint(x, A + 12), QPoint(x, A - 12));
        const QString text = QString::number(burden, 'g', 6);
        painter.drawText(QPoint(int(x - metrics.horizontalAdvance(text) / 2), A + 52), text);
    }
    for (const int sign : {1, -1}) {
        for (int k = 0; k <= 6; ++k) {
            // The product of sign and k is an integer, so k = 0 gives 0.00 for both signs and the
            // second label falls exactly on the first. With c = 3 the lines are 0.5 apart.
            const double v = sign * k * c / 6;
            const int y = yOf(v);
            painter.setPen(QPen());
            const QString text = QString::number(v, 'f', 2) + QLatin1Char('%');
            painter.drawText(QPoint(int(108 - metrics.horizontalAdvance(text)), y + 8), text);
            painter.setPen(axisPen(painter.pen(), 40));
            painter.drawLine(QPoint(120, y), QPoint(R, y));
        }
    }
    for (const CtTestResult& result : m_results) {
        const int ct = m_slots.slotOf(result);
        QPen pen = painter.pen();
        pen.setStyle(Qt::SolidLine);
        pen.setWidth(4);
        QBrush brush = painter.brush();
        brush.setStyle(Qt::SolidPattern);
        // A result that belongs to no slot is still drawn, in whatever colour the pen and brush
        // already have.
        if (ct >= 0) {
            pen.setColor(m_slots.context.phColors.at(ct));
            brush.setColor(m_slots.context.phColors.at(ct));
        }
        painter.setPen(pen);
        painter.setBrush(brush);
        bool hasPrevious = false;
        QPoint previous;
        for (const auto& m : result.burdenAndRatioMeasurements) {
            const double v = valueOf(result, m);
            // A skipped point does not break the curve: the next one joins to the last point
            // drawn.
            if (!std::isfinite(v))
                continue;
            const QPoint p(xOf(m.targetBurden), yOf(v));
            drawPoint(painter, p);
            // No line is drawn to a point at burden 0, though one may start from it.
            if (m.targetBurden != 0 && hasPrevious)
                painter.drawLine(previous, p);
            previous = p;
            hasPrevious = true;
        }
    }
    doc.resetPenAndBrush();
}
