#pragma once

#include <QString>

class QDoubleSpinBox;
class QGridLayout;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The field kinds of the information, service and diagnostics forms: a
// read-only text that takes no focus, a display number that clamps to its
// range, and a labelled row of a section's grid.
class InfoFields
{
public:
    InfoFields() = delete;

    static QLineEdit* readOnlyText(QWidget* parent, const char* name);
    // Disabled, no focus, no buttons; a value outside the range shows at its nearest end.
    static QDoubleSpinBox* displayNumber(QWidget* parent, const char* name, int decimals, double minimum,
                                         double maximum, const QString& suffix = QString());
    // Label in column `column`, widget beside it.
    static void row(QGridLayout* grid, int row, const char* labelName, const QString& label, QWidget* field,
                    int column = 0);
    // A tab of the tab widget holding one column; returns the column.
    static QVBoxLayout* tab(QTabWidget* tabs, const char* name, const QString& title);
    // The page's tab widget, the page in the information pages' look.
    static QTabWidget* tabWidget(QWidget* page);
};
