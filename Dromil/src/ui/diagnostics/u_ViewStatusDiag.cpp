#include "u_ViewStatusDiag.h"

#include "ui/DromilTheme.h"
#include "Linux/ui/diagnostics/StatusTabs.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QFont>
#include <QJsonObject>
#include <QPlainTextEdit>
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
    QVector<QPlainTextEdit*> views;
    for (const QString& title :
         {QStringLiteral("DEVICE STATUS"), QStringLiteral("TESTING STATUS"), QStringLiteral("GFCI STATUS"),
          QStringLiteral("DORNEL7 STATUS"), QStringLiteral("DORNEL5 STATUS"), QStringLiteral("MITM STATUS"),
          QStringLiteral("CONFIG && PREFS")}) {
        QPlainTextEdit* view = Ui_u_ViewLogsDiag::logView(tabWidget);
        view->setObjectName(QStringLiteral("txtStatus%1").arg(views.size()));
        views << view;
        tabWidget->addTab(view, title);
    }
    layout->addWidget(tabWidget);
    statusTabs.reset(new StatusTabs(tabWidget, views, {Qt::Key_F1, Qt::Key_F4, Qt::Key_F5}));
    installKeypadFilter();
}

u_ViewStatusDiag::~u_ViewStatusDiag() = default;

bool u_ViewStatusDiag::isLive() const
{
    return statusTabs->isLive();
}

const QVector<QPlainTextEdit*>& u_ViewStatusDiag::views() const
{
    return statusTabs->views();
}

void u_ViewStatusDiag::systemStatusUpdated(const DromilStatus& status)
{
    if (statusTabs->isLive() && getCurrentPage() == objectName())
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
    statusTabs->scrollNewTabToTop();
}

void u_ViewStatusDiag::showStatus(const QJsonObject& object, qint32 tab)
{
    statusTabs->show(tab, object);
}

void u_ViewStatusDiag::setKeys()
{
    setButton(F1, QStringLiteral("PREV"), true);
    setButton(F4, statusTabs->isLive() ? QStringLiteral("HOLD") : QStringLiteral("LIVE"), true);
    setButton(F5, QStringLiteral("NEXT"), true);
}

void u_ViewStatusDiag::processShowEvent()
{
    if (refreshPage) {
        statusTabs->clear();
        tabWidget->setCurrentIndex(0);
        showLiveStatus(getPrevSystemStatus());
    }
    statusTabs->focusCurrent();
    setKeys();
}

bool u_ViewStatusDiag::processKeyEvent(qint32 key)
{
    if (statusTabs->handleKey(key)) {
        setKeys();
        return true;
    }
    if (key != Qt::Key_PageUp)
        return false;
    gotoPage(getPrevPage(), false);
    return true;
}
