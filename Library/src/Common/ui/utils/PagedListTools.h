#pragma once

#include "Common/database/KeyValueArray.h"
#include "Common/structs/db/KeyValues.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

class u_CustomTableWidget;

// What the paged lists of both testers share (stations, chargers, sequences,
// results): the stored date-time form, the bound values of a search
// template, the shown rows (stored UTC dates in local time) and the entries
// line.
class PagedListTools
{
public:
    PagedListTools() = delete;

    static const QString dateTimeForm;

    // A local date-time as the database stores it (UTC text).
    static QString stored(const QDateTime& local);
    // A search template's date bounds filled for a listing of every row up to
    // the end of today: from 2000-01-01 00:00:00 to today 23:59:59, local time.
    static QString datedToToday(QString sql);
    // The same value for each of count parameters.
    static QVariantList repeated(int count, const QVariant& value);
    // A row's cells in column order; date columns in local time.
    static QStringList cells(const KeyValues& row, const QStringList& columns);
    // "No entry found in the database", "Showing 1 entry", the last-entry
    // text (its %1 the total) or "Showing O+1 to O+R of T entries".
    static QString entries(int total, int offset, int shown, const QString& lastEntry);
    // The rows in the table, the first one selected.
    // With `padded` each cell holds one space before and after its value,
    // the form in which the charger tester finds a row again by its text.
    static void fill(u_CustomTableWidget* table, const KeyValueArray& rows, const QStringList& columns,
                     bool padded = false);
    // Column names in brackets where they hold a blank.
    static QString columnList(const QStringList& columns);
};
