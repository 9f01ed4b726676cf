/*
 * Breaks an SQL definition into tokens and divides them at its first parenthesis, so that
 * definitions can be compared by content. White space, comments, needless quotes and the letter
 * case of names and keywords leave no trace in the tokens. The constructor tokenizes first;
 * split() then sorts the tokens into the comma-separated entries inside the parentheses and the
 * tokens outside them.
 */
#include "SqlDefinition.h"

#include <sqlite3.h>

namespace {
bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}

// Tells whether a name means the same without its quotes. "Meter" passes and ends up as meter;
// "order" is an SQLite keyword and "2nd" starts with a digit, so both fail.
bool plainName(const QString& name)
{
    if (name.isEmpty() || name.at(0).isDigit() || name.at(0) == QLatin1Char('$'))
        return false;
    for (const QChar c : name) {
        if (!nameChar(c))
            return false;
    }
    const QByteArray utf8 = name.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), utf8.size()) == 0;
}

// The end of a quoted run that starts at `from` and closes with `close`; a
// doubled closing character stands for itself. `text` receives the content.
int quotedEnd(const QString& sql, int from, QChar close, QString& text)
{
    int i = from + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            // Doubling works for quotes only: 'it''s' is one run, whereas the first ] always ends
            // a bracketed name.
            if (close != QLatin1Char(']') && i + 1 < sql.size() && sql.at(i + 1) == close) {
                text += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        text += sql.at(i++);
    }
    // A run that is never closed reaches to the end of the text.
    return i;
}

QStringList tokenize(const QString& sql)
{
    static const QStringList operators = {"||", "<=", ">=", "==", "!=", "<>", "<<", ">>"};
    QStringList tokens;
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        const QStringRef two = sql.midRef(i, 2);
        if (c.isSpace()) {
            ++i;
        } else if (two == QLatin1String("--")) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (two == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char('\'')) {
            QString text;
            const int end = quotedEnd(sql, i, c, text);
            // A string literal is taken over as written, with quotes and letter case, because its
            // case is part of the value. The quotes also keep a literal such as '(' from being
            // taken for a parenthesis in split().
            tokens << sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            QString name;
            i = quotedEnd(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c, name);
            // A quoted keyword is a name, not the keyword: it keeps its quotes.
            tokens << (plainName(name) ? name.toLower() : QLatin1Char('"') + name.toLower() + QLatin1Char('"'));
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < sql.size() && sql.at(i + 1).isDigit())) {
            const int start = i;
            // A sign belongs to the number only right after an e: 1e-5 is one token, but 1-5 is
            // three. Looking back one character is valid because the first one is a digit or a
            // point, never a sign.
            while (i < sql.size()
                   && (nameChar(sql.at(i)) || sql.at(i) == QLatin1Char('.')
                       || ((sql.at(i) == QLatin1Char('+') || sql.at(i) == QLatin1Char('-'))
                           && sql.at(i - 1).toLower() == QLatin1Char('e'))))
                ++i;
            tokens << sql.mid(start, i - start).toLower();
        } else if (nameChar(c)) {
            const int start = i;
            while (i < sql.size() && nameChar(sql.at(i)))
                ++i;
            tokens << sql.mid(start, i - start).toLower();
        } else if (operators.contains(two.toString())) {
            tokens << two.toString();
            i += 2;
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    return tokens;
}
}

SqlDefinition::SqlDefinition(const QString& sql) : all(tokenize(sql))
{
    split();
}

// For "create table t (a int, b decimal(5,2)) strict" the entries are "a int" and "b decimal ( 5 ,
// 2 )", and outside holds "create table t ( ) strict". Only a comma at depth 0 separates entries,
// so the one in (5,2) stays inside its entry.
void SqlDefinition::split()
{
    const int open = all.indexOf(QStringLiteral("("));
    if (open < 0) {
        outside = all;
        return;
    }
    outside = all.mid(0, open + 1);
    QStringList entry;
    int depth = 0;
    int i = open + 1;
    for (; i < all.size(); ++i) {
        const QString& token = all.at(i);
        if (token == QLatin1String("(")) {
            ++depth;
        } else if (token == QLatin1String(")")) {
            if (depth == 0)
                break;
            --depth;
        } else if (token == QLatin1String(",") && depth == 0) {
            entries << entry;
            entry.clear();
            continue;
        }
        entry << token;
    }
    // The last entry has no comma after it and is added here; empty parentheses therefore give one
    // empty entry.
    entries << entry;
    // `i` stands on the closing parenthesis, which goes to outside with all that follows; if it is
    // missing, `i` is past the end and nothing is added.
    outside += all.mid(i);
}
