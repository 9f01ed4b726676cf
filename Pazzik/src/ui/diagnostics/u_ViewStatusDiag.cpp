#include "u_ViewStatusDiag.h"

#include "Linux/ui/diagnostics/JsonTextView.h"
#include "Ui_u_ViewStatusDiag.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>

u_ViewStatusDiag::u_ViewStatusDiag(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_ViewStatusDiag)
{
    ui->setupUi(this);
    installKeypadFilter();
    plainTextEdits = {ui->textEditStatus, ui->textEditConfig, ui->textEditFixedConfig, ui->textEditPrefs};
}

u_ViewStatusDiag::~u_ViewStatusDiag()
{
    delete ui;
}

void u_ViewStatusDiag::retranslateUI()
{
    setPageTitle(tr("STATUS VIEWER"));
    ui->tabWidget->setTabText(0, tr("STATUS"));
    ui->tabWidget->setTabText(1, tr("CONFIG"));
    ui->tabWidget->setTabText(2, tr("FIXED CONFIG"));
    ui->tabWidget->setTabText(3, tr("PREFS"));
    setButton(F1, tr("PREV"), true);
    setButton(F3, showLiveData ? tr("HOLD") : tr("LIVE"), true);
    setButton(F4, tr("NEXT"), true);
}

void u_ViewStatusDiag::systemStatusUpdated(const PazzikStatus& status)
{
    if (showLiveData && getCurrentPage() == objectName())
        showLiveStatus(status);
}

void u_ViewStatusDiag::showLiveStatus(const PazzikStatus& status)
{
    showStatus(status.toJsonObj(), 0);
    showStatus(getPrevConfig().toJsonObj(), 1);
    showStatus(getPrevFixedConfig().toJsonObj(), 2);
    showStatus(getPrevUserPrefs().toJsonObj(), 3);
    const int tab = ui->tabWidget->currentIndex();
    if (tab != currentStatusType) {
        currentStatusType = tab;
        plainTextEdits[tab]->verticalScrollBar()->setValue(0);
    }
}

void u_ViewStatusDiag::showStatus(const QJsonObject& object, int tab)
{
    if (tab >= 0 && tab < plainTextEdits.size())
        JsonTextView::show(plainTextEdits[tab], object);
}

void u_ViewStatusDiag::showTab(int tab)
{
    ui->tabWidget->setCurrentIndex(tab);
    plainTextEdits[tab]->setFocus(Qt::OtherFocusReason);
}

void u_ViewStatusDiag::gotoNextTab()
{
    showTab((ui->tabWidget->currentIndex() + 1) % plainTextEdits.size());
}

void u_ViewStatusDiag::gotoPrevTab()
{
    showTab((ui->tabWidget->currentIndex() + plainTextEdits.size() - 1) % plainTextEdits.size());
}

void u_ViewStatusDiag::processShowEvent()
{
    if (refreshPage) {
        for (QPlainTextEdit* view : qAsConst(plainTextEdits))
            view->clear();
        ui->tabWidget->setCurrentIndex(0);
        showLiveStatus(getPrevSystemStatus());
    }
    plainTextEdits[ui->tabWidget->currentIndex()]->setFocus(Qt::OtherFocusReason);
}

bool u_ViewStatusDiag::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
        gotoPrevTab();
        return true;
    case Qt::Key_F3:
        showLiveData = !showLiveData;
        setButton(F3, showLiveData ? tr("HOLD") : tr("LIVE"), true);
        return true;
    case Qt::Key_F4:
        gotoNextTab();
        return true;
    case Qt::Key_PageUp:
        gotoPage(getPrevPage(), false);
        return true;
    default:
        return false;
    }
}
