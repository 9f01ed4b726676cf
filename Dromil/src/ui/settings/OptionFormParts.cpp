#include "OptionFormParts.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* OptionFormParts::pageColumn(QWidget* page)
{
    page->resize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("options"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 40, 16, 40, 16, 14);
    return column;
}

QGridLayout* OptionFormParts::section(QWidget* page, QVBoxLayout* column, const char* name, const QString& caption)
{
    QGroupBox* box = FormSection::create(page, name);
    QLabel* title = FormSection::title(box, (QByteArray(name) + "Title").constData(), caption);
    QGridLayout* grid = FormSection::titleOverGrid(box, title);
    grid->setContentsMargins(14, 12, 14, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    column->addWidget(box);
    return grid;
}

QLabel* OptionFormParts::label(QWidget* parent, const char* name, const QString& text)
{
    QLabel* label = FormParts::plainLabel(parent, QLatin1String(name), text);
    ThemeRole::setRole(label, QStringLiteral("optionLabel"));
    return label;
}
