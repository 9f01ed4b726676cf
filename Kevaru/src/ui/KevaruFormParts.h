#pragma once

#include <Qt>
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The plain widgets the settings, information and diagnostics forms build:
// captions, read-only fields and the page's tabs. Their looks are the
// theme's (KevaruTheme).
class KevaruFormParts
{
public:
    KevaruFormParts() = delete;

    // The library's FormSection under its old names, until the site forms
    // call it by its own.
    static QGroupBox* section(QWidget* parent, const char* name);
    static QLabel* ribbon(QWidget* parent, const char* name, const QString& text);
    static QGridLayout* ribbonOverGrid(QGroupBox* section, QLabel* ribbon);

    // A page of the settings, system and diagnostics menus: sized for the
    // stack, in the look's sheet for the page (its object name) and laid in a
    // column, which is returned.
    static QVBoxLayout* pageColumn(QWidget* page, const QString& name);
    // Such a page holding only its tabs ("tabWidget").
    static QTabWidget* tabbedPage(QWidget* page, const QString& name);

    static QLabel* caption(QWidget* parent, const char* name, const QString& text,
                           Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    // Read-only, takes no focus.
    static QLineEdit* shownField(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignCenter);
    static QTabWidget* tabs(QWidget* parent, const char* name);
};
