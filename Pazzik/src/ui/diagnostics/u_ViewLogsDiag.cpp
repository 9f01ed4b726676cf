#include "u_ViewLogsDiag.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/diagnostics/LogFolderFiles.h"
#include "Linux/ui/diagnostics/LogTextKeys.h"
#include "Linux/ui/diagnostics/PlainTextFinder.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

u_ViewLogsDiag::u_ViewLogsDiag(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_ViewLogsDiag)
{
    ui->setupUi(this);
    logListTable = new u_CustomTableWidget(ui->tableWidget->geometry(), ui->logList);
    logListTable->setObjectName(QStringLiteral("logListTable"));
    logListTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    delete ui->listLayout->replaceWidget(ui->tableWidget, logListTable);
    delete ui->tableWidget;
    ui->tableWidget = nullptr;
    logListTable->setAutoScrollingEnabled(true);
    logListTable->setHeader({tr("LOG LIST")});
    logListTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui->btnSearch, &QPushButton::clicked, this, &u_ViewLogsDiag::on_btnSearch_clicked);
    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, ui->textEdit});
}

u_ViewLogsDiag::~u_ViewLogsDiag()
{
    delete ui;
}

QString u_ViewLogsDiag::logFolder()
{
    return QDir(RootPath::resolve(QStringLiteral("/home/root//Pazzik//logs/"))).absolutePath();
}

void u_ViewLogsDiag::retranslateUI()
{
    setPageTitle(tr("LOGS VIEWER"));
    logListTable->setHorizontalHeaderLabels({tr("LOG LIST")});
}

void u_ViewLogsDiag::processShowEvent()
{
    updateUI(ListView);
}

void u_ViewLogsDiag::showListKeys()
{
    setButton(F1, tr("VIEW"), true);
    for (int key : {F2, F3, F4, F5})
        setButton(key, QString(), false);
}

void u_ViewLogsDiag::updateUI(int view)
{
    if (view == ListView) {
        LogFolderFiles::fillList(logListTable, logFolder());
        showListKeys();
        logListTable->setFocus(Qt::OtherFocusReason);
        ui->stackedWidget->setCurrentIndex(ListView);
        return;
    }
    const int row = logListTable->currentRow();
    if (row < 0)
        return;
    ui->textEdit->clear();
    const QString path = logFolder() + QLatin1Char('/') + logListTable->getRow(row).value(0);
    ui->textEdit->setPlainText(LogFolderFiles::readText(path, readLimitBytes));
    const QStringList& captions = LogTextKeys::captions();
    for (int key : {F1, F2, F3, F4, F5})
        setButton(key, tr(qPrintable(captions.at(key))), !captions.at(key).isEmpty());
    ui->txtSearch->setFocus(Qt::OtherFocusReason);
    ui->textEdit->moveCursor(QTextCursor::End);
    ui->stackedWidget->setCurrentIndex(FileView);
}

bool u_ViewLogsDiag::processKeyEvent(qint32 key)
{
    const bool onList = ui->stackedWidget->currentIndex() == ListView;
    if (onList) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_F1:
            updateUI(FileView);
            return true;
        case Qt::Key_PageUp:
            gotoPage(getPrevPage(), false);
            return true;
        default:
            return false;
        }
    }
    if (key == Qt::Key_PageUp) {
        ui->stackedWidget->setCurrentIndex(ListView);
        logListTable->setFocus(Qt::OtherFocusReason);
        showListKeys();
        return true;
    }
    return LogTextKeys::handle(ui->textEdit, key);
}

void u_ViewLogsDiag::on_btnSearch_clicked()
{
    findStringInPlainTextEdit(ui->txtSearch->text(), ui->chkBxDirection->isChecked());
}

bool u_ViewLogsDiag::findStringInPlainTextEdit(const QString& text, bool backward)
{
    if (PlainTextFinder::findWrapping(ui->textEdit, text, backward))
        return true;
    showErrorMsg(tr("String not found."), 0);
    return false;
}
