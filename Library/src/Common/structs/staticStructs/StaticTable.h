#pragma once

// Helpers shared by the reference tables.
//
// Every row of a table is reached through a static row function returning a
// function-local constant: it is built on first use (thread-safe one-time
// initialisation), so a row can be used from any static initialiser, whatever
// the order of the units. The lists over the rows are built from those
// functions.

#include <QMap>
#include <QString>
#include <QVector>

#include <functional>

// Defines the row function Class::function() whose row is Class(args...).
// Lets a table be written as one block of rows, one line each.
#define STATIC_ROW(Class, function, ...) \
    const Class& Class::function() \
    { \
        static const Class row(__VA_ARGS__); \
        return row; \
    }

namespace StaticTable {

// The words of a table's yes/no columns.
constexpr bool yes = true;
constexpr bool no = false;

// The key of every row, in row order (names for pickers and validators).
template<typename List, typename Row, typename Key>
List keysOf(const QVector<Row>& rows, Key key)
{
    List keys;
    keys.reserve(rows.size());
    for (const Row& row : rows)
        keys.append(std::invoke(key, row));
    return keys;
}

// The rows under their keys.
template<typename Row, typename Key>
QMap<QString, Row> mapOf(const QVector<Row>& rows, Key key)
{
    QMap<QString, Row> map;
    for (const Row& row : rows)
        map.insert(std::invoke(key, row), row);
    return map;
}

// The first row whose key equals value exactly, else the fallback.
template<typename Row, typename Key, typename Value>
Row firstRow(const QVector<Row>& rows, Key key, const Value& value, const Row& fallback)
{
    for (const Row& row : rows) {
        if (std::invoke(key, row) == value)
            return row;
    }
    return fallback;
}

}
