#include "u_ViewStatusDiag.h"

#include "ui/DromilTheme.h"
#include "Linux/ui/diagnostics/JsonTextView.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QFont>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

u_ViewStatusDiag::u_ViewStatusDiag(u_MainWindow* window) : u_Page(window), tabWidget(new QTabWidget(this))
{
    setObjectName(QStringLiteral("u_ViewStatusDiag"));
    pageState.pageTitle = QStringLiteral("STATUS");
    resize(1000, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setFocusPolicy(Qt::NoFocus);
    DromilTheme::applyWidgetLook(tabWidget, QStringLiteral("statusTabs"));
    // The bar sizes its tabs by its own font: the same as the style's.
    tabWidget->tabBar()->setFont(DromilTheme::look().font(QStringLiteral("statusTab")));
    tabWidget->tabBar()->setElideMode(Qt::ElideNone);
    tabWidget->tabBar()->setExpanding(false);
    for (const QString& title :
         {QStringLiteral("DEVICE STATUS"), QStringLiteral("TESTING STATUS"), QStringLiteral("GFCI STATUS"),
          QStringLiteral("DORNEL7 STATUS"), QStringLiteral("DORNEL5 STATUS"), QStringLiteral("MITM STATUS"),
          QStringLiteral("CONFIG && PREFS")}) {
        QPlainTextEdit* view = Ui_u_ViewLogsDiag::logView(tabWidget);
        view->setObjectName(QStringLiteral("txtStatus%1").arg(plainTextEdits.size()));
        plainTextEdits << view;
        tabWidget->addTab(view, title);
    }
    layout->addWidget(tabWidget);
    installKeypadFilter();
}

void u_ViewStatusDiag::systemStatusUpdated(const DromilStatus& status)
{
    if (showLiveData && getCurrentPage() == objectName())
        showLiveStatus(status);
}

void u_ViewStatusDiag::showLiveStatus(const DromilStatus& status)
{
    const QJsonObject views[] = {status.toDeviceStatusObj(),  status.toTestStatusObj(),
                                 status.toGfciStatusObj(),    status.toDornel7StatusObj(),
                                 status.toDornel5StatusObj(), status.toMitmStatusObj()};
    for (int tab = 0; tab < 6; ++tab)
        showStatus(views[tab], tab);
    QJsonObject settings;
    settings.insert(QStringLiteral("fixedConfig"), getPrevFixedConfig().toJsonObj());
    settings.insert(QStringLiteral("config"), getPrevConfig().toJsonObj());
    settings.insert(QStringLiteral("prefs"), getPrevUserPrefs().toJsonObj());
    showStatus(settings, 6);
    if (tabWidget->currentIndex() != currentStatusType) {
        currentStatusType = tabWidget->currentIndex();
        plainTextEdits[currentStatusType]->verticalScrollBar()->setValue(0);
    }
}

void u_ViewStatusDiag::showStatus(const QJsonObject& object, qint32 tab)
{
    if (tab >= 0 && tab < plainTextEdits.size())
        JsonTextView::show(plainTextEdits[tab], object);
}

void u_ViewStatusDiag::gotoNextTab()
{
    tabWidget->setCurrentIndex((tabWidget->currentIndex() + 1) % tabWidget->count());
    plainTextEdits[tabWidget->currentIndex()]->setFocus(Qt::OtherFocusReason);
}

void u_ViewStatusDiag::gotoPrevTab()
{
    tabWidget->setCurrentIndex((tabWidget->currentIndex() + tabWidget->count() - 1) % tabWidget->count());
    plainTextEdits[tabWidget->currentIndex()]->setFocus(Qt::OtherFocusReason);
}

void u_ViewStatusDiag::setKeys()
{
    setButton(F1, QStringLiteral("PREV"), true);
    setButton(F4, showLiveData ? QStringLiteral("HOLD") : QStringLiteral("LIVE"), true);
    setButton(F5, QStringLiteral("NEXT"), true);
}

void u_ViewStatusDiag::processShowEvent()
{
    if (refreshPage) {
        for (QPlainTextEdit* view : plainTextEdits)
            view->clear();
        tabWidget->setCurrentIndex(0);
        showLiveStatus(getPrevSystemStatus());
    }
    plainTextEdits[tabWidget->currentIndex()]->setFocus(Qt::OtherFocusReason);
    setKeys();
}

bool u_ViewStatusDiag::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
        gotoPrevTab();
        return true;
    case Qt::Key_F4:
        showLiveData = !showLiveData;
        setKeys();
        return true;
    case Qt::Key_F5:
        gotoNextTab();
        return true;
    case Qt::Key_PageUp:
        gotoPage(getPrevPage(), false);
        return true;
    default:
        return false;
    }
}
