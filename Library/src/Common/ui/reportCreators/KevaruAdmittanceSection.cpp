/*
 * Puts the admittance history of a station's CTs on the report page. draw() finds the latest run
 * in the sequence result, collects its errors, fills a table from the stored rows, then draws the
 * heading, the error lines, the plot and the table. Plot and table start at the same y because
 * drawAdmittancePlotter() reads the document's y without moving it; draw() steps past both at the
 * end. The stored rows must come newest first: the heading uses the first row and the plot walks
 * them backwards.
 */
#include "KevaruAdmittanceSection.h"

#include "Common/structs/db/RowConvert.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportTable.h"

#include <QDebug>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
const QString phaseKeys[3] = {QStringLiteral("ctAMillisiemens"), QStringLiteral("ctBMillisiemens"),
                              QStringLiteral("ctCMillisiemens")};

// Text that does not parse as a number reads as 0, and is then listed and plotted as 0.
double millisiemens(const KeyValues& row, int phase)
{
    return row.value(phaseKeys[phase]).toDouble();
}

QDateTime storedTime(const QString& text)
{
    QDateTime time;
    fromQString(text, time);
    return time;
}

// The stored UTC text as a local date, or the text itself when it is no date.
QString localText(const QString& stored)
{
    const QDateTime time = storedTime(stored);
    return time.isValid() ? KevaruReportContext::getLocalDateTime(time) : stored;
}
}

ErrorCodeString KevaruAdmittanceSection::draw(const QVector<KeyValues>& historicalAdmResults)
{
    const MeterStationSequenceResult& result = m_context.sequenceResult;
    qint32 index = 0;
    qint32 iteration = 0;
    bool any = false;
    // The results of the first CT decide which run is current: the highest test index and, within
    // it, the highest iteration. Results 2/0, 2/1 and 1/3 (index/iteration) give 2/1, because the
    // lower index 1 is passed over whatever its iteration.
    for (const CtTestResult& test : result.ctSequenceResult[0].results) {
        if (test.testType != TestSetup::CtAdmittance)
            continue;
        // A higher index replaces the iteration instead of taking the maximum, so an iteration of
        // a lower index is not carried over.
        if (!any || test.testIndex > index) {
            index = test.testIndex;
            iteration = test.testIteration;
        } else if (test.testIndex == index) {
            iteration = std::max(iteration, test.testIteration);
        }
        any = true;
    }
    // A phase with no result at that index and iteration keeps its default-constructed entry.
    CtTestResult current[3];
    for (int phase = 0; phase < 3; ++phase) {
        for (const CtTestResult& test : result.ctSequenceResult[phase].results) {
            if (test.testIndex == index && test.testIteration == iteration) {
                current[phase] = test;
                break;
            }
        }
    }
    // Having no current result is not an error: nothing is drawn and the returned code is empty.
    // This test comes before the one for an empty history, which does report ERR_BAD_DATA.
    if (current[0].recordKey == 0 && current[1].recordKey == 0 && current[2].recordKey == 0)
        return ErrorCodeString();
    const int errors = int(std::count_if(std::begin(current), std::end(current),
                                         [](const CtTestResult& test) { return !test.testError.isEmpty(); }));

    QStringList header = {QStringLiteral("Test Date")};
    static const QStringList phaseHeaders = {QStringLiteral("CT Phase A"), QStringLiteral("CT Phase B"),
                                             QStringLiteral("CT Phase C")};
    // The cells of each row below are chosen by this same recordKey test. The two must change
    // together, or values would land under the wrong phase.
    for (int phase = 0; phase < 3; ++phase) {
        if (m_context.site.ct[phase].recordKey != 0)
            header << phaseHeaders.at(phase);
    }
    if (historicalAdmResults.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No results supplied."));

    // The widget is only a source for measuring and drawing; the pointer owns it and frees it on
    // return.
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(header));
    for (const KeyValues& row : historicalAdmResults) {
        QStringList cells = {localText(row.value(QStringLiteral("insertedDateTime")))};
        for (int phase = 0; phase < 3; ++phase) {
            if (m_context.site.ct[phase].recordKey != 0)
                cells << KevaruReportContext::number(millisiemens(row, phase), 3) + QStringLiteral(" mS");
        }
        ReportTable::appendRow(table.get(), cells);
    }

    ReportDocument& doc = m_context.document;
    const QFont titleFont = m_context.underlined(m_context.fonts.header1);
    const double D = doc.metrics(titleFont).height();
    const double L = doc.metrics(m_context.fonts.reg).height();
    // 800 is the height of the plot's frame, so G covers whichever of table and plot is taller.
    const int G = std::max(m_context.tables.getTableHeight(table.get()), 800);
    // The room for the whole block is asked for before anything is drawn, so that heading, errors,
    // plot and table are placed together. The one line beyond the errors is the gap left under the
    // title.
    doc.checkForNewPageNeeded(int(D + G + (errors + 1) * L));
    // The number in the heading comes from the newest stored row. Index and iteration are stored
    // from 0, so 1 and 0 print as 2-1.
    const KeyValues& newest = historicalAdmResults.first();
    m_context.drawTitle(QStringLiteral("Admittance Test %1-%2")
                            .arg(newest.value(QStringLiteral("testIndex")).toInt() + 1)
                            .arg(newest.value(QStringLiteral("testIteration")).toInt() + 1),
                        titleFont);
    doc.y += L;
    for (int phase = 0; phase < 3; ++phase) {
        if (current[phase].testError.isEmpty())
            continue;
        m_context.drawTextLines(KevaruReportContext::getLocalDateTime(current[phase].insertedDateTime)
                                + QStringLiteral(" CT #%1 Test Error: %2").arg(phase + 1).arg(current[phase].testError));
    }
    drawAdmittancePlotter(historicalAdmResults);
    // The plot's frame begins at half the width, so the table stops 40 short of it.
    m_context.tables.createTableFromTable(table.get(), QPoint(0, int(doc.y)), doc.width() / 2 - 40);
    doc.y += G + 80;
    return ErrorCodeString();
}

// Draws into a frame 800 high on the right half of the page, with its top at the document's y.
// Without points it logs a warning and draws nothing.
void KevaruAdmittanceSection::drawAdmittancePlotter(const QVector<KeyValues>& results)
{
    static const QString signature =
        QStringLiteral("void KevaruReportCreator::drawAdmittancePlotter(QVector<QMap<QString, QString> >)");
    QVector<double> values[3];
    QVector<QDateTime> startTimes;
    double max = 0;
    double min = 0;
    bool first = true;
    // Going from the last row to the first puts the oldest run at position 0, the left end of the
    // plot. The first value seeds both max and min, so values between 4.1 and 4.3 get a scale of
    // just that span instead of one that starts at 0.
    for (int i = results.size() - 1; i >= 0; --i) {
        for (int phase = 0; phase < 3; ++phase) {
            const double v = millisiemens(results.at(i), phase);
            values[phase] << v;
            max = first ? v : std::max(max, v);
            min = first ? v : std::min(min, v);
            first = false;
        }
        startTimes << storedTime(results.at(i).value(QStringLiteral("insertedDateTime")));
    }
    const int n = values[0].size();
    if (n == 0) {
        qWarning().noquote() << signature << ": No admittance points to plot";
        return;
    }
    if (n != startTimes.size()) {
        qWarning().noquote() << signature << ": Integrity Error. Invalid admittance points and/or start times";
        return;
    }
    if (max == 0)
        max = 100;
    // Equal values would give a scale of no height: take the range from 0.
    if (max == min) {
        // Without this yOf() would divide by zero. Values that are all 5 get the range 0 to 5, and
        // values that are all -5 get -5 to 0.
        min = std::min(0.0, min);
        max = std::max(0.0, max);
    }

    ReportDocument& doc = m_context.document;
    QPainter& painter = doc.painter();
    const double Y = doc.y;
    const int X0 = doc.width() / 2;
    const int P = doc.width() / 2;
    // Maps min to the bottom of the axis at Y + 653 and max to its top at Y + 84. On a scale from
    // 0 to 100, the value 50 lands at Y + 368.5.
    const auto yOf = [&](double v) { return Y + 653 - (v - min) * 569 / (max - min); };
    painter.drawRect(QRect(X0, int(Y), P, 800));
    painter.drawLine(QPointF(X0 + 84, Y + 84), QPointF(X0 + 84, Y + 653));
    painter.drawLine(QPointF(X0 + 84, Y + 653), QPointF(X0 + P - 84, Y + 653));

    QFont font = m_context.fonts.small;
    font.setPointSize(6);
    painter.setFont(font);
    const QFontMetricsF metrics = doc.metrics(font);
    const int q = int(metrics.height() / 2);
    const double step = (max - min) / 4;
    for (int k = 0; k <= 4; ++k) {
        // The last tick takes max itself, so rounding in the step cannot shift it off the top of
        // the axis.
        const double v = k < 4 ? min + k * step : max;
        const double y = yOf(v);
        // The pass before left the dashed grid pen set; labels and tick marks need a plain one.
        painter.setPen(QPen());
        const QString label = QString::number(v, 'f', 2);
        const double w = metrics.horizontalAdvance(label + QStringLiteral("__"));
        // Labels are aligned on the right, and the two underscores in the measured width stand for
        // the gap to the axis. A width of 60 starts the text 32 from the frame.
        painter.drawText(QPoint(int(X0 + 8 + std::fabs(w - 84)), int(y + int(q / 2))), label);
        painter.drawLine(QPointF(X0 + 84, y), QPointF(X0 + 104, y));
        QPen grid = painter.pen();
        grid.setWidthF(0.8);
        grid.setStyle(Qt::DashLine);
        grid.setDashPattern({20, 40});
        painter.setPen(grid);
        painter.drawLine(QPointF(X0 + 104, y), QPointF(X0 + P - 84, y));
    }
    // Dividing by n + 1 keeps the points off both ends of the axis. With 1000 pixels and 4 runs
    // the step is 200, and the points lie at 200, 400, 600 and 800.
    const double xstep = double(P - 168) / (n + 1);
    for (int i = 1; i <= n; ++i) {
        // Each label needs its own save and restore, or the shifts and rotations would add up from
        // one date to the next.
        painter.save();
        painter.translate(int(X0 + 84 + i * xstep - 8), int(Y + 653 + 32));
        painter.rotate(90);
        painter.drawText(QPoint(0, 0), QLocale::c().toString(startTimes.at(i - 1).toLocalTime(), QStringLiteral("MM/dd/yy")));
        painter.restore();
    }
    for (int phase = 0; phase < 3; ++phase) {
        const QColor color = m_context.phColors.at(phase);
        painter.setBrush(QBrush(color, Qt::SolidPattern));
        QPointF previous;
        for (int j = 0; j < n; ++j) {
            const QPointF point(X0 + 84 + (j + 1) * xstep, yOf(values[phase].at(j)));
            painter.setPen(QPen(color, 1, Qt::SolidLine));
            painter.drawEllipse(QRectF(point.x() - 8, point.y() - 8, 16, 16));
            if (j > 0) {
                painter.setPen(QPen(color, 8, Qt::SolidLine));
                painter.drawLine(point, previous);
            }
            previous = point;
        }
    }
}
