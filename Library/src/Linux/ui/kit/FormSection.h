#pragma once

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// A section of a form: a framed box (role "section") whose title runs as a
// band across its top (role "sectionTitle"), over a grid for its fields.
// The look of both roles is the theme's; a section nested in another is not
// framed by its parent's rules, only by its own role.
class FormSection
{
public:
    FormSection() = delete;

    static constexpr int titleHeight = 34;

    static QGroupBox* create(QWidget* parent, const char* name);
    // The title band; at least titleHeight high.
    static QLabel* title(QWidget* parent, const char* name, const QString& text);
    // Lays the title across the section's full width, titleHeight high, over
    // a grid for its fields, which is returned.
    static QGridLayout* titleOverGrid(QGroupBox* section, QLabel* title);
    // A smaller heading in the section's colour, for sections without a band.
    static QLabel* heading(QWidget* parent, const char* name, const QString& text);
};
