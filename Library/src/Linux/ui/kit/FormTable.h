#pragma once

#include <QRect>
#include <QVector>

class QTableWidget;
class QWidget;

// A table as the result and list forms set it up: read-only, whole rows
// selected, no tab-key walk, headers hidden; and its cells made at once,
// centred and selectable, row 0 in the theme's "tableHeader" font and the
// rest in "tableContent".
class FormTable
{
public:
    FormTable() = delete;

    static QTableWidget* create(QWidget* parent, const char* name, const QRect& geometry);
    // rows x widths.size() fresh cells in columns of those widths; with
    // spanHeader, row 0's cells after the first are one.
    static void build(QTableWidget* table, int rows, const QVector<int>& widths, bool spanHeader);
};
