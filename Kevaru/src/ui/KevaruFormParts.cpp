/*
 * Gives the forms their plain widgets by passing the calls on to the library's FormSection and
 * FormParts and adding sizes, focus rules and this program's look. A tabbed page is put together
 * from pageColumn and tabs, so a change to either reaches it too. The name given to pageColumn
 * picks the page's style sheet.
 */
#include "KevaruFormParts.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruTheme.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

QGroupBox* KevaruFormParts::section(QWidget* parent, const char* name)
{
    return FormSection::create(parent, name);
}

QLabel* KevaruFormParts::ribbon(QWidget* parent, const char* name, const QString& text)
{
    return FormSection::title(parent, name, text);
}

QGridLayout* KevaruFormParts::ribbonOverGrid(QGroupBox* section, QLabel* ribbon)
{
    return FormSection::titleOverGrid(section, ribbon);
}

QVBoxLayout* KevaruFormParts::pageColumn(QWidget* page, const QString& name)
{
    page->resize(1000, 500);
    // The minimum keeps a layout from shrinking the page below 1000 x 500.
    page->setMinimumSize(1000, 500);
    KevaruTheme::applyPageLook(page, name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    return column;
}

QTabWidget* KevaruFormParts::tabbedPage(QWidget* page, const QString& name)
{
    QVBoxLayout* column = pageColumn(page, name);
    QTabWidget* tabWidget = tabs(page, "tabWidget");
    column->addWidget(tabWidget);
    return tabWidget;
}

QLabel* KevaruFormParts::caption(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment)
{
    return FormParts::label(parent, QLatin1String(name), text, alignment);
}

QLineEdit* KevaruFormParts::shownField(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    QLineEdit* field = FormParts::shownText(parent, QLatin1String(name), alignment);
    field->setMinimumHeight(36);
    return field;
}

QTabWidget* KevaruFormParts::tabs(QWidget* parent, const char* name)
{
    auto* tabs = FormParts::named<QTabWidget>(parent, QLatin1String(name));
    // With this policy the tab widget takes no focus from the Tab key or a click.
    tabs->setFocusPolicy(Qt::NoFocus);
    return tabs;
}
