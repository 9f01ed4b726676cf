#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The text of a CREATE TABLE or CREATE INDEX statement as a list of tokens
// that compare equal when SQLite reads the two texts alike: whitespace and
// comments dropped, keywords and names folded to lower case, a name's quotes
// dropped unless they make it more than a plain name (a keyword, a space).
// String literals stay exactly as written.
class SqlDefinition
{
public:
    explicit SqlDefinition(const QString& sql = QString());

    const QStringList& tokens() const { return all; }
    // What stands around the outermost parenthesised list: "create table
    // name" before it, "without rowid" or "strict" after it; "(" and ")"
    // mark the list's place.
    const QStringList& frame() const { return outside; }
    // The list's entries, each a column or a table constraint.
    const QVector<QStringList>& items() const { return entries; }

private:
    void split();

    QStringList all;
    QStringList outside;
    QVector<QStringList> entries;
};
