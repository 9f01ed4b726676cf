/*
 * Lays out the status viewer as a tab widget whose four tabs each hold one text view. textTab()
 * makes a tab with its view, and setupUi() calls it once per tab, keeping both pointers for the
 * page that fills them.
 */
#include "Ui_u_ViewStatusDiag.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The new view comes back through the pointer reference, while the tab itself is the return value.
QWidget* textTab(QTabWidget* tabs, const char* name, const char* viewName, const QString& title,
                 QPlainTextEdit*& view)
{
    // Made without a parent, because addTab() below takes the tab into the tab widget, which then
    // owns it.
    auto* tab = new QWidget();
    tab->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 4, 0, 0);
    view = Ui_u_ViewLogsDiag::logView(tab, viewName);
    layout->addWidget(view);
    tabs->addTab(tab, title);
    return tab;
}
}

void Ui_u_ViewStatusDiag::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ViewStatusDiag"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_ViewStatusDiag"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    tabWidget = FormParts::named<QTabWidget>(page, QStringLiteral("tabWidget"));
    // Neither the tab widget nor its bar takes focus, which leaves it to the text views.
    tabWidget->setFocusPolicy(Qt::NoFocus);
    tabWidget->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The bar measures its tabs with its own font: the sheet's.
    tabWidget->tabBar()->setFont(PazzikTheme::look().font(QStringLiteral("statusTab")));
    tabWidget->tabBar()->setElideMode(Qt::ElideNone);
    tabWidget->tabBar()->setExpanding(false);
    // The order of these calls fixes the tab numbers 0 to 3, which u_ViewStatusDiag uses for
    // titles and contents.
    tabStatus = textTab(tabWidget, "tabStatus", "textEditStatus", QStringLiteral("STATUS"), textEditStatus);
    tabConfig = textTab(tabWidget, "tabConfig", "textEditConfig", QStringLiteral("CONFIG"), textEditConfig);
    tabFixedConfig = textTab(tabWidget, "tabFixedConfig", "textEditFixedConfig", QStringLiteral("FIXED CONFIG"),
                             textEditFixedConfig);
    tabPrefs = textTab(tabWidget, "tabPrefs", "textEditPrefs", QStringLiteral("PREFS"), textEditPrefs);
    verticalLayout->addWidget(tabWidget);
}
