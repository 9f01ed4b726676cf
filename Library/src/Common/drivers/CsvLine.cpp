/*
 * Walks the line once, with one flag telling whether the current character lies inside quotes.
 */
#include "CsvLine.h"

namespace {
constexpr QChar quote = QLatin1Char('"');
constexpr QChar comma = QLatin1Char(',');
}

QStringList CsvLine::split(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != quote)
                field += c;
            else if (i + 1 < line.size() && line.at(i + 1) == quote)
                field += line.at(++i);
            else
                quoted = false;
        } else if (c == comma) {
            fields.append(field);
            field.clear();
        } else if (c == quote && field.isEmpty()) {
            // Only a quote at the start of a field opens quoting: 5"x keeps its quote as text.
            quoted = true;
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so "a," gives "a" and an empty field.
    fields.append(field);
    return fields;
}
