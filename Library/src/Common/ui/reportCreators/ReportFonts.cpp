/*
 * Builds the font sets of the reports from a list of families, in fixed sizes. Each set is a
 * function-local static, made on the first call and shared by reference afterwards, so callers
 * change copies through bold() and underlined().
 */
#include "ReportFonts.h"

#include <QStringList>

namespace {
ReportFonts makeFonts(const QStringList& families)
{
    const auto font = [&](int points) {
        QFont f;
        f.setFamilies(families);
        f.setFamily(families.first());
        f.setPointSize(points);
        f.setWeight(QFont::Normal);
        f.setItalic(false);
        // Ligatures ("ti", "fi") would leave words that PDF readers cannot
        // search or copy; plain glyphs keep the text as written.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    };
    // Filled by position: the sizes follow the field order from title to chart, so reordering the
    // fields would silently swap fonts.
    return ReportFonts{font(16), font(14), font(13), font(12), font(10), font(9), font(7)};
}
}

const ReportFonts& ReportFonts::kevaru()
{
    static const ReportFonts fonts = makeFonts({QStringLiteral("Carlito")});
    return fonts;
}

const ReportFonts& ReportFonts::pazzik()
{
    static const ReportFonts fonts = [] {
        // Only this set has its title made bold, before it becomes const.
        ReportFonts f = makeFonts({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
        f.title.setWeight(QFont::Bold);
        return f;
    }();
    return fonts;
}

const ReportFonts& ReportFonts::dromil()
{
    static const ReportFonts fonts = makeFonts({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    return fonts;
}

QFont ReportFonts::bold(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

QFont ReportFonts::underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}
