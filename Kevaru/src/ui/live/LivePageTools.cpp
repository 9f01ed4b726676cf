/*
 * Prepares what the measurement views display: rounded and wrapped angles, phase letters and
 * colours, style sheets and chart titles. The functions keep no state between calls beyond
 * constant lists and style templates. The angle functions share one rounding, and phaseColor finds
 * its colour through phaseChoice.
 */
#include "LivePageTools.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/ui/Iu_Page.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

const QStringList& LivePageTools::phaseLetters()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    return letters;
}

MetPowerPairsSet LivePageTools::screenPowerPairs(const MeterFormInfo& form)
{
    // This is a local copy, so the changes below leave the form's own pairs alone.
    MetPowerPairsSet pairs = form.powerPairs();
    if (form.form() == 5 || form.form() == 45) {
        pairs[0].v2 = 1;
        pairs[2].v2 = 1;
    }
    return pairs;
}

// The sign does not matter: 2 and -2 both give "C", while 3 falls through to "N".
QString LivePageTools::secondVoltageLetter(qint32 v2)
{
    switch (v2) {
    case 0:
        return QStringLiteral("A");
    case 1:
    case -1:
        return QStringLiteral("B");
    case 2:
    case -2:
        return QStringLiteral("C");
    default:
        return QStringLiteral("N");
    }
}

namespace {
// The page base's rounding, which it keeps to its pages.
struct PageRounding : Iu_Page
{
    using Iu_Page::decimalRoundOff;
};
}

double LivePageTools::ang(double degrees)
{
    // Rounding has to come before wrapping: 359.9996 becomes 360 and then 0, whereas the other
    // order would show 360.000.
    return euclideanModulo(PageRounding::decimalRoundOff(degrees, 3), 360);
}

double LivePageTools::wrap180(double degrees)
{
    // The shift by 180 moves the wrap point: 190 gives 370, then 10, then -170. Exactly 180 comes
    // out as -180.
    return euclideanModulo(degrees + 180, 360) - 180;
}

double LivePageTools::angDiff(double degrees)
{
    // Adding 0 turns a negative zero into a positive one.
    return wrap180(PageRounding::decimalRoundOff(degrees, 3)) + 0.0;
}

bool LivePageTools::probeUsable(const KevaruStatus& status, int probe)
{
    // The probe number is used as an index without a check, so the caller must keep it in range.
    return status.probes[probe].calibrated || status.operatingMode == KevaruStatus::ZV_MODE_EXT_CALIBRATION;
}

LivePageTools::Colors LivePageTools::phaseChoice(const KevaruPreferences1_0_1& prefs, int phase)
{
    // Any phase other than 0 or 1 gets the third colour; there is no error for a bad number.
    return phase == 0 ? prefs.colorPHA : phase == 1 ? prefs.colorPHB : prefs.colorPHC;
}

QColor LivePageTools::phaseColor(const KevaruPreferences1_0_1& prefs, int phase)
{
    return KevaruPreferences1_0_1::getQColor(phaseChoice(prefs, phase));
}

QString LivePageTools::groupCss(Colors phase)
{
    static const QString css = QStringLiteral("QGroupBox{ background-color: %1; border: 2px solid %2; }");
    // Both placeholders are filled in one call, the light shade for the background and the full
    // one for the border. arg returns a new string, so the shared template stays intact.
    return css.arg(KevaruPreferences1_0_1::getLigthQColor(phase).name(), KevaruPreferences1_0_1::getQColor(phase).name());
}

QString LivePageTools::bannerCss(Colors phase)
{
    static const QString css = QStringLiteral("color: white; background-color : %1; border-radius: 10px;");
    return css.arg(KevaruPreferences1_0_1::getQColor(phase).name());
}

QString LivePageTools::fieldCss(Colors phase)
{
    static const QString css = QStringLiteral("border: 2px solid %1");
    return css.arg(KevaruPreferences1_0_1::getQColor(phase).name());
}

// Puts each character on its own line, so "ABC" becomes three lines; an empty text stays empty.
QString LivePageTools::vertical(const QString& text)
{
    QStringList lines;
    for (const QChar c : text)
        lines << QString(c);
    return lines.join(QLatin1Char('\n'));
}

QImage LivePageTools::plotTitle(const QVector<TitlePart>& parts, const QSize& size)
{
    QFont font(QStringLiteral("Noto Sans"), 25);
    font.setWeight(75);
    const QFontMetrics metrics(font);
    QVector<TitlePart> texts;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            texts << TitlePart{QStringLiteral(" + "), Qt::black, false};
        texts << parts[i];
    }
    // The summed width sets the starting x. Text wider than the image gives a negative start and
    // is cut at both ends.
    int total = 0;
    for (const TitlePart& t : qAsConst(texts))
        total += metrics.horizontalAdvance(t.text);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = size.height();
    int x = (size.width() - total) / 2;
    // With h = 60 and a font height of 40 the baseline is 60 - (60 - 20) / 2 = 40.
    const int baseline = h - (h - metrics.height() / 2) / 2;
    for (const TitlePart& t : qAsConst(texts)) {
        QPainterPath path;
        path.addText(x, baseline, font, t.text);
        painter.setPen(QPen(t.color, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // The separators count as entries, so an outline needs at least two names; a lone name is
        // filled.
        painter.setBrush(t.outline && texts.size() > 1 ? QBrush(Qt::transparent) : QBrush(t.color));
        painter.drawPath(path);
        x += metrics.horizontalAdvance(t.text);
    }
    return image;
}
