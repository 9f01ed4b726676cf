/*
 * Makes the parts of a form section and gives them theme roles, which carry their look. A caller
 * makes the box and its title first, then hands both to titleOverGrid to be laid out.
 */
#include "FormSection.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QGroupBox* FormSection::create(QWidget* parent, const char* name)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    ThemeRole::setRole(box, QStringLiteral("section"));
    return box;
}

QLabel* FormSection::title(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    ThemeRole::setRole(label, QStringLiteral("sectionTitle"));
    label->setMinimumHeight(titleHeight);
    return label;
}

QGridLayout* FormSection::titleOverGrid(QGroupBox* section, QLabel* title)
{
    // This becomes the section's own layout, so the section must not have one yet.
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    // Fixed, where title() sets only a minimum, so extra height goes to the grid.
    title->setFixedHeight(titleHeight);
    column->addWidget(title);
    // Made without a parent; addLayout below hands it to the column.
    auto* grid = new QGridLayout();
    grid->setContentsMargins(14, 8, 14, 10);
    column->addLayout(grid);
    return grid;
}

QLabel* FormSection::heading(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    ThemeRole::setRole(label, QStringLiteral("sectionHeading"));
    return label;
}
