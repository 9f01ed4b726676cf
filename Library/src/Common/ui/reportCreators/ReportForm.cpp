/*
 * Draws the framed boxes of a report form: section heads, label-and-value cells and a row of tick
 * boxes. Callers pass the position and advance it themselves, as nothing here moves the document's
 * y. Text heights are measured once in the constructor, so the fonts are fixed for the form's
 * lifetime.
 */
#include "ReportForm.h"

#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportText.h"

#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

ReportForm::ReportForm(ReportDocument& document, const QFont& headFont, const QFont& labelFont,
                       const QFont& valueFont)
    : m_document(document),
      m_headFont(headFont),
      m_labelFont(labelFont),
      m_valueFont(valueFont),
      m_headHeight(document.metrics(headFont).height()),
      m_labelHeight(document.metrics(labelFont).height()),
      m_valueHeight(document.metrics(valueFont).height())
{
}

void ReportForm::sectionHead(double y, const QString& title)
{
    QPainter& painter = m_document.painter();
    const QRectF box(0, y, m_document.width(), m_headHeight);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen());
    painter.drawRect(box);
    ReportText::drawInRect(painter, &m_document.printer(), box.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           m_headFont, title);
}

// Label and value sit in separate strips, the label at the top left and the value centred below
// it. The insets narrow both strips but not the frame.
void ReportForm::cell(double x, double y, double width, const QString& label, const QString& value, double leftInset,
                      double rightInset)
{
    QPainter& painter = m_document.painter();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen());
    painter.drawRect(QRectF(x, y, width, cellHeight()));
    const double left = x + leftInset;
    const double inner = width - leftInset - rightInset;
    ReportText::drawInRect(painter, &m_document.printer(), QRectF(left, y, inner, m_labelHeight),
                           Qt::AlignLeft | Qt::AlignTop, m_labelFont, label);
    ReportText::drawInRect(painter, &m_document.printer(), QRectF(left, y + m_labelHeight, inner, m_valueHeight),
                           Qt::AlignHCenter | Qt::AlignBottom, m_valueFont, value);
}

void ReportForm::capabilities(double x, double y, double width, const QString& label,
                              const QVector<QPair<QString, bool>>& boxes, bool captionToCellEnd)
{
    // The empty value leaves only the frame and the label; the boxes are drawn into the same cell.
    cell(x, y, width, label, QString());
    const QFontMetricsF captions = m_document.metrics(m_valueFont);
    const double side = cellHeight() / 3;
    double used = 40 + boxes.size() * side + boxes.size() * 40.0 / 3;
    for (const auto& box : boxes)
        used += captions.horizontalAdvance(box.first);
    // Shares out the space left by 20 at each end, the boxes and the captions. With four boxes of
    // side 30, captions totalling 600 and a width of 1090, used is 813.3 and the gap 276.7 / 5 =
    // 55.3; the extra share is the gap after the last caption.
    const double gap = (width - used) / (boxes.size() + 1);
    QPainter& painter = m_document.painter();
    double left = x + 20 + gap;
    for (const auto& box : boxes) {
        const QRectF square(left, y + m_labelHeight + 10, side, side);
        painter.setPen(QPen());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square);
        if (box.second)
            drawCheckMark(m_document, square);
        const double captionLeft = left + side + 40.0 / 3;
        const double captionWidth = captions.horizontalAdvance(box.first);
        // The caption's rectangle runs to the cell's right edge or is one pixel wider than the
        // text; the next box is placed from the text width either way.
        const QRectF captionRect(captionLeft, y, captionToCellEnd ? x + width - captionLeft : captionWidth + 1,
                                 cellHeight());
        painter.setPen(QPen());
        painter.setFont(m_valueFont);
        painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignBottom, box.first);
        left = captionLeft + captionWidth + gap;
    }
}

// The tick is given in fractions of the box, so it scales with it: in a box of side 40 it runs
// from (8, 20.8) through (16.8, 30.4) to (32.8, 9.6) with a pen 5 wide.
void ReportForm::drawCheckMark(ReportDocument& document, const QRectF& box)
{
    QPainter& painter = document.painter();
    QPainterPath tick;
    tick.moveTo(box.left() + 0.20 * box.width(), box.top() + 0.52 * box.height());
    tick.lineTo(box.left() + 0.42 * box.width(), box.top() + 0.76 * box.height());
    tick.lineTo(box.left() + 0.82 * box.width(), box.top() + 0.24 * box.height());
    QPen pen(Qt::black);
    pen.setWidthF(box.width() / 8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Saving and restoring keeps the thick round pen from reaching whatever the caller draws next.
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.restore();
}
