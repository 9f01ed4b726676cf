#pragma once

#include <Qt>
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// The pieces the settings, information and diagnostics forms share: the
// framed section with its firebrick ribbon, captions, read-only fields and
// the dark tab bar.
class KevaruFormParts
{
public:
    KevaruFormParts() = delete;

    static const QString ribbonStyle;
    static const QString sectionStyle;
    static const QString tabBarStyle;

    static QGroupBox* section(QWidget* parent, const char* name);
    static QLabel* ribbon(QWidget* parent, const char* name, const QString& text);
    // The section's layout: the ribbon across its full width over a grid for
    // its fields, which is returned.
    static QGridLayout* ribbonOverGrid(QGroupBox* section, QLabel* ribbon);
    static QLabel* caption(QWidget* parent, const char* name, const QString& text,
                           Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    // Read-only, takes no focus.
    static QLineEdit* shownField(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignCenter);
    static QTabWidget* tabs(QWidget* parent, const char* name);
};
