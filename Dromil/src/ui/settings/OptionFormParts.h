#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The pieces the option pages' forms share: the page's column in the
// options look, a framed section under its caption, a field's label.
class OptionFormParts
{
public:
    OptionFormParts() = delete;

    static QVBoxLayout* pageColumn(QWidget* page);
    // Adds a section captioned `caption` to the column; returns its grid.
    static QGridLayout* section(QWidget* page, QVBoxLayout* column, const char* name, const QString& caption);
    static QLabel* label(QWidget* parent, const char* name, const QString& text);
};
