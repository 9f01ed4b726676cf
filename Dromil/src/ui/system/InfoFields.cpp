#include "InfoFields.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/settings/OptionFormParts.h"
#include "ui/DromilTheme.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

QLineEdit* InfoFields::readOnlyText(QWidget* parent, const char* name)
{
    QLineEdit* field = FormParts::shownText(parent, QLatin1String(name), Qt::AlignRight | Qt::AlignVCenter);
    field->setMinimumHeight(34);
    return field;
}

QDoubleSpinBox* InfoFields::displayNumber(QWidget* parent, const char* name, int decimals, double minimum,
                                          double maximum, const QString& suffix)
{
    auto* box = FormParts::named<QDoubleSpinBox>(parent, QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumHeight(34);
    return box;
}

void InfoFields::row(QGridLayout* grid, int row, const char* labelName, const QString& label, QWidget* field,
                     int column)
{
    grid->addWidget(OptionFormParts::label(grid->parentWidget(), labelName, label), row, column);
    grid->addWidget(field, row, column + 1);
}

QVBoxLayout* InfoFields::tab(QTabWidget* tabs, const char* name, const QString& title)
{
    auto* page = FormParts::named<QWidget>(tabs, QLatin1String(name));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 10, 20, 10);
    tabs->addTab(page, title);
    return column;
}

QTabWidget* InfoFields::tabWidget(QWidget* page)
{
    page->resize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("info"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* tabs = FormParts::named<QTabWidget>(page, QStringLiteral("tabWidget"));
    tabs->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tabs);
    return tabs;
}
