#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

// The named values of one look: colours (and the gradients that paint like
// them), font families, text sizes, fonts built from those, and lengths
// (radii, border widths). A value is told here once and used everywhere by
// its name: a sheet template writes "$name" where the value goes, and code
// that draws for itself asks colour(name) or font(name).
//
// Names share one space whatever their kind; setting a name again replaces
// its value (a look's variant overrides a few values of the look).
class ThemeValues
{
public:
    enum class Unit { Pt, Px };
    enum class Weight { Normal, Bold };

    // css: the colour as a sheet writes it: "#333", "red", "GhostWhite",
    // "rgba(255, 0, 0, 70)" or a "qlineargradient(...)" (which colour() cannot
    // give as one QColor).
    void setColour(const QString& name, const QString& css);
    // families: the family, or a list in order of preference, unquoted
    // ("Liberation Sans" or {"Arial", "Liberation Sans"}).
    void setFamily(const QString& name, const QStringList& families);
    void setTextSize(const QString& name, int size, Unit unit);
    // A font made of a weight, a text size and a family, each by name. Its
    // text is the "font:" shorthand: bold 15pt "Liberation Sans".
    void setFont(const QString& name, Weight weight, const QString& textSize, const QString& family);
    void setLength(const QString& name, int pixels);

    bool contains(const QString& name) const;
    QStringList names() const;

    // The value as a sheet writes it; empty for a name not set.
    QString css(const QString& name) const;
    // Invalid for a name not set and for a gradient.
    QColor colour(const QString& name) const;
    // A font by name (or a bare family or text size: the other parts are
    // Qt's defaults); QFont() for a name not set.
    QFont font(const QString& name) const;
    int length(const QString& name) const;

    // Replaces every "$name" in the template by the value's text. A name that
    // is not set is an error (listing every such name) and leaves *sheet
    // untouched.
    ErrorCodeString expand(const QString& sheetTemplate, QString* sheet) const;

private:
    enum class Kind { Colour, Family, TextSize, Font, Length };
    struct Value
    {
        Kind kind = Kind::Colour;
        QString text;         // colour or family list as written
        QStringList families; // Family
        int number = 0;       // TextSize, Length
        Unit unit = Unit::Pt; // TextSize
        Weight weight = Weight::Normal;
        QString textSize; // Font
        QString family;   // Font
    };

    QString textOf(const Value& value) const;
    static QColor parseColour(const QString& css);

    QHash<QString, Value> values;
};
