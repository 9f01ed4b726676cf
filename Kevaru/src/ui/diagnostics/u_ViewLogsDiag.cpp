#include "u_ViewLogsDiag.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/diagnostics/LogFolderFiles.h"
#include "Linux/ui/diagnostics/LogTextKeys.h"
#include "Linux/ui/diagnostics/PlainTextFinder.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

u_ViewLogsDiag::u_ViewLogsDiag(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_ViewLogsDiag)
{
    setObjectName(QStringLiteral("u_ViewLogsDiag"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("LOGS");
    logListTable = new u_CustomTableWidget(ui->tableWidget->geometry(), ui->logList);
    logListTable->setObjectName(QStringLiteral("logListTable"));
    delete ui->listColumn->replaceWidget(ui->tableWidget, logListTable);
    delete ui->tableWidget;
    ui->tableWidget = nullptr;
    logListTable->setHeader({QStringLiteral("LOG LIST")});
    logListTable->setColumnWidth(0, 959);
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
    return RootPath::resolve(QStringLiteral("/home/root/Kevaru/logs"));
}

QString u_ViewLogsDiag::readLogText(const QString& path)
{
    return LogFolderFiles::readText(path, readLimitBytes);
}

void u_ViewLogsDiag::showListView()
{
    ui->stackedWidget->setCurrentIndex(0);
    logListTable->setFocus(Qt::OtherFocusReason);
    setButton(F1, QStringLiteral("VIEW"), true);
    for (qint32 key : {F2, F3, F4, F5})
        setButton(key, QString(), false);
}

void u_ViewLogsDiag::updateUI(qint32 index)
{
    if (index == 0) {
        LogFolderFiles::fillList(logListTable, logFolder());
        showListView();
        return;
    }
    const int row = logListTable->currentRow();
    if (row < 0)
        return;
    ui->textEdit->clear();
    ui->textEdit->setPlainText(readLogText(logFolder() + QLatin1Char('/') + logListTable->getRow(row).value(0)));
    const QStringList& captions = LogTextKeys::captions();
    for (qint32 key : {F1, F2, F3, F4, F5})
        setButton(key, captions.at(key), !captions.at(key).isEmpty());
    ui->textEdit->moveCursor(QTextCursor::End);
    ui->stackedWidget->setCurrentIndex(1);
    ui->txtSearch->setFocus(Qt::OtherFocusReason);
}

void u_ViewLogsDiag::processShowEvent()
{
    updateUI(0);
}

bool u_ViewLogsDiag::processKeyEvent(qint32 key)
{
    const bool list = ui->stackedWidget->currentIndex() == 0;
    if (!list && LogTextKeys::handle(ui->textEdit, key))
        return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_F1:
        if (list)
            updateUI(1);
        return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
        return true;
    case Qt::Key_PageUp:
        if (list)
            gotoPage(getPrevPage(), false);
        else
            showListView();
        return true;
    default:
        return false;
    }
}

void u_ViewLogsDiag::on_btnSearch_clicked()
{
    findStringInPlainTextEdit(ui->txtSearch->text(), ui->chkBxDirection->isChecked());
}

void u_ViewLogsDiag::findStringInPlainTextEdit(const QString& text, bool backwards)
{
    if (!PlainTextFinder::findWrapping(ui->textEdit, text, backwards))
        showErrorMsg(QStringLiteral("String not found."), 0);
}
