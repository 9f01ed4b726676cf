/*
 * Formats values and draws text for the report sections, so that they share one number style and
 * one running position on the page. Drawing goes through the document's painter at its current y,
 * and the fonts come from the context. The sections build their cells with number() and phChar()
 * and place their headings with drawTitle().
 */
#include "KevaruReportContext.h"

#include "Common/structs/FigureText.h"
#include "Common/ui/reportCreators/ReportDates.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportText.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

QString KevaruReportContext::getLocalDateTime(const QDateTime& dateTime)
{
    return ReportDates::local(dateTime);
}

QString KevaruReportContext::number(double value, int decimals)
{
    QString text = FigureText::fixed(value, decimals);
    // A small negative figure that rounds to zero is zero, not "-0.000".
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    if (negativeZero.match(text).hasMatch())
        text.remove(0, 1);
    return text;
}

const QStringList& KevaruReportContext::phChar()
{
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    return letters;
}

// Leaves y where it was, so the caller must add the heading's height before drawing below it. The
// width passed for fitting is what remains right of x, so an indented heading shrinks sooner.
void KevaruReportContext::drawTitle(const QString& text, const QFont& font, double x)
{
    document.painter().setFont(ReportText::fittedFont(font, text, document.width() - x, &document.printer()));
    document.painter().drawText(QPointF(x, int(document.y)), text);
}

void KevaruReportContext::drawTextLines(const QString& text)
{
    ReportText::drawLines(document, fonts.reg, text, 0, document.width());
}

QFont KevaruReportContext::underlined(const QFont& font) const
{
    QFont result = font;
    result.setUnderline(true);
    return result;
}
