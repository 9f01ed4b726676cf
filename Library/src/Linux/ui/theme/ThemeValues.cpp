#include "ThemeValues.h"

#include "Common/structs/ErrorCodes.h"

#include <QRegularExpression>

void ThemeValues::setColour(const QString& name, const QString& css)
{
    Value value;
    value.kind = Kind::Colour;
    value.text = css;
    values.insert(name, value);
}

void ThemeValues::setFamily(const QString& name, const QStringList& families)
{
    Value value;
    value.kind = Kind::Family;
    value.families = families;
    values.insert(name, value);
}

void ThemeValues::setTextSize(const QString& name, int size, Unit unit)
{
    Value value;
    value.kind = Kind::TextSize;
    value.number = size;
    value.unit = unit;
    values.insert(name, value);
}

void ThemeValues::setFont(const QString& name, Weight weight, const QString& textSize, const QString& family)
{
    Value value;
    value.kind = Kind::Font;
    value.weight = weight;
    value.textSize = textSize;
    value.family = family;
    values.insert(name, value);
}

void ThemeValues::setLength(const QString& name, int pixels)
{
    Value value;
    value.kind = Kind::Length;
    value.number = pixels;
    values.insert(name, value);
}

bool ThemeValues::contains(const QString& name) const
{
    return values.contains(name);
}

QStringList ThemeValues::names() const
{
    QStringList list = values.keys();
    list.sort();
    return list;
}

QString ThemeValues::css(const QString& name) const
{
    const auto it = values.constFind(name);
    return it == values.constEnd() ? QString() : textOf(*it);
}

QString ThemeValues::textOf(const Value& value) const
{
    switch (value.kind) {
    case Kind::Colour:
        return value.text;
    case Kind::Family: {
        QStringList quoted;
        for (const QString& family : value.families)
            quoted << QLatin1Char('"') + family + QLatin1Char('"');
        return quoted.join(QStringLiteral(", "));
    }
    case Kind::TextSize:
        return QString::number(value.number) + (value.unit == Unit::Pt ? QLatin1String("pt") : QLatin1String("px"));
    case Kind::Font: {
        QStringList parts;
        if (value.weight == Weight::Bold)
            parts << QStringLiteral("bold");
        parts << css(value.textSize) << css(value.family);
        return parts.join(QLatin1Char(' '));
    }
    case Kind::Length:
        return QString::number(value.number) + QLatin1String("px");
    }
    return QString();
}

QColor ThemeValues::colour(const QString& name) const
{
    const auto it = values.constFind(name);
    if (it == values.constEnd() || it->kind != Kind::Colour)
        return QColor();
    return parseColour(it->text);
}

// QColor reads names and "#rgb" forms; the sheets' rgb()/rgba() with an alpha
// of 0..255 are read here.
QColor ThemeValues::parseColour(const QString& css)
{
    static const QRegularExpression function(
        QStringLiteral(R"(^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)$)"));
    const QRegularExpressionMatch match = function.match(css.trimmed());
    if (match.hasMatch()) {
        const int alpha = match.captured(4).isEmpty() ? 255 : match.captured(4).toInt();
        return QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), alpha);
    }
    return QColor(css.trimmed());
}

QFont ThemeValues::font(const QString& name) const
{
    const auto it = values.constFind(name);
    if (it == values.constEnd())
        return QFont();
    QFont font;
    switch (it->kind) {
    case Kind::Family:
        font.setFamily(it->families.value(0));
        break;
    case Kind::TextSize:
        if (it->unit == Unit::Pt)
            font.setPointSize(it->number);
        else
            font.setPixelSize(it->number);
        break;
    case Kind::Font: {
        const QFont family = this->font(it->family);
        const QFont size = this->font(it->textSize);
        font = size;
        font.setFamily(family.family());
        font.setBold(it->weight == Weight::Bold);
        break;
    }
    case Kind::Colour:
    case Kind::Length:
        return QFont();
    }
    return font;
}

int ThemeValues::length(const QString& name) const
{
    const auto it = values.constFind(name);
    return it == values.constEnd() || it->kind != Kind::Length ? 0 : it->number;
}

ErrorCodeString ThemeValues::expand(const QString& sheetTemplate, QString* sheet) const
{
    static const QRegularExpression reference(QStringLiteral(R"(\$([A-Za-z][A-Za-z0-9_]*))"));
    QString out;
    out.reserve(sheetTemplate.size() + sheetTemplate.size() / 4);
    QStringList unknown;
    int from = 0;
    auto it = reference.globalMatch(sheetTemplate);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += sheetTemplate.midRef(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        const auto value = values.constFind(name);
        if (value == values.constEnd())
            unknown << name;
        else
            out += textOf(*value);
        from = match.capturedEnd();
    }
    if (!unknown.isEmpty()) {
        unknown.removeDuplicates();
        return ErrorCodeString(ERR_UNKNOWN, QStringLiteral("Unknown theme values: ") + unknown.join(QStringLiteral(", ")));
    }
    out += sheetTemplate.midRef(from);
    *sheet = out;
    return ErrorCodeString();
}
