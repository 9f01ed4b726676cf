/*
 * Shows status, configuration, fixed configuration and preferences as JSON in four tabs, with
 * StatusTabs keeping the live or held state. Each new status refreshes the tabs while the page is
 * current and live; showing the page with refreshPage set clears them and fills them from the last
 * known values. Keys go to StatusTabs first, and the page itself handles only what is left.
 */
#include "u_ViewStatusDiag.h"

#include "Linux/ui/diagnostics/StatusTabs.h"
#include "Ui_u_ViewStatusDiag.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTabWidget>

u_ViewStatusDiag::u_ViewStatusDiag(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    // The views are listed in tab order, so the index given to showStatus() names the same tab as
    // in the form.
    tabs = new StatusTabs(ui->tabWidget, {ui->textEditStatus, ui->textEditConfig, ui->textEditFixedConfig, ui->textEditPrefs},
                          {Qt::Key_F1, Qt::Key_F3, Qt::Key_F4});
}

u_ViewStatusDiag::~u_ViewStatusDiag()
{
    delete tabs;
}

void u_ViewStatusDiag::retranslateUI()
{
    setPageTitle(tr("STATUS VIEWER"));
    ui->tabWidget->setTabText(0, tr("STATUS"));
    ui->tabWidget->setTabText(1, tr("CONFIG"));
    ui->tabWidget->setTabText(2, tr("FIXED CONFIG"));
    ui->tabWidget->setTabText(3, tr("PREFS"));
    setButton(F1, tr("PREV"), true);
    // F3 is labelled with what pressing it will do, not with the present state: HOLD while live,
    // LIVE while held.
    setButton(F3, tabs->isLive() ? tr("HOLD") : tr("LIVE"), true);
    setButton(F4, tr("NEXT"), true);
}

void u_ViewStatusDiag::systemStatusUpdated(const PazzikStatus& status)
{
    if (tabs->isLive() && getCurrentPage() == objectName())
        showLiveStatus(status);
}

void u_ViewStatusDiag::showLiveStatus(const PazzikStatus& status)
{
    showStatus(status.toJsonObj(), 0);
    // Only the status arrives as an argument; the other three come from the values the page last
    // received.
    showStatus(getPrevConfig().toJsonObj(), 1);
    showStatus(getPrevFixedConfig().toJsonObj(), 2);
    showStatus(getPrevUserPrefs().toJsonObj(), 3);
    tabs->scrollNewTabToTop();
}

void u_ViewStatusDiag::showStatus(const QJsonObject& object, int tab)
{
    tabs->show(tab, object);
}

const QVector<QPlainTextEdit*>& u_ViewStatusDiag::views() const
{
    return tabs->views();
}

bool u_ViewStatusDiag::isLive() const
{
    return tabs->isLive();
}

void u_ViewStatusDiag::processShowEvent()
{
    if (refreshPage) {
        tabs->clear();
        ui->tabWidget->setCurrentIndex(0);
        showLiveStatus(getPrevSystemStatus());
    }
    tabs->focusCurrent();
}

bool u_ViewStatusDiag::processKeyEvent(qint32 key)
{
    if (tabs->handleKey(key)) {
        // A handled key may have switched between live and held, so the F3 label is set again.
        setButton(F3, tabs->isLive() ? tr("HOLD") : tr("LIVE"), true);
        return true;
    }
    if (key != Qt::Key_PageUp)
        return false;
    gotoPage(getPrevPage(), false);
    return true;
}
