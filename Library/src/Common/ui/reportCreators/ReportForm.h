#pragma once

#include <QFont>
#include <QPair>
#include <QString>
#include <QVector>

class ReportDocument;

// The boxed form of a report's first page: section heads over the full width
// and cells with a small label at the top left and the value in bold at the
// bottom centre. Values too wide for their cell are shrunk or wrapped.
class ReportForm
{
public:
    ReportForm(ReportDocument& document, const QFont& headFont, const QFont& labelFont, const QFont& valueFont);

    // Line heights on the printer: section head, label, value; a cell is
    // label + value high.
    double headHeight() const { return m_headHeight; }
    double labelHeight() const { return m_labelHeight; }
    double valueHeight() const { return m_valueHeight; }
    double cellHeight() const { return m_labelHeight + m_valueHeight; }

    void sectionHead(double y, const QString& title);
    // The label and value sit in the cell inset by `leftInset` from the left
    // and `rightInset` from the right.
    void cell(double x, double y, double width, const QString& label, const QString& value, double leftInset = 20,
              double rightInset = 0);
    // Four captioned check boxes spread over the cell, after its label.
    void capabilities(double x, double y, double width, const QString& label,
                      const QVector<QPair<QString, bool>>& boxes, bool captionToCellEnd);

    // A check mark drawn with lines inside the box, so no symbol font is needed.
    static void drawCheckMark(ReportDocument& document, const QRectF& box);

private:
    ReportDocument& m_document;
    QFont m_headFont;
    QFont m_labelFont;
    QFont m_valueFont;
    double m_headHeight;
    double m_labelHeight;
    double m_valueHeight;
};
