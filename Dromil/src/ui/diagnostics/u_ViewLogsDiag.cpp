#include "u_ViewLogsDiag.h"

#include "DiagPaths.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/ui/diagnostics/LogFolderFiles.h"
#include "Linux/ui/diagnostics/LogTextKeys.h"
#include "Linux/ui/diagnostics/PlainTextFinder.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

u_ViewLogsDiag::u_ViewLogsDiag(u_MainWindow* window) : u_Page(window), ui(new Ui_u_ViewLogsDiag)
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
    logListTable->setColumnWidth(0, 960);
    connect(ui->btnSearch, &QPushButton::clicked, this, &u_ViewLogsDiag::on_btnSearch_clicked);
    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, ui->textEdit});
}

u_ViewLogsDiag::~u_ViewLogsDiag()
{
    delete ui;
}

void u_ViewLogsDiag::showListView()
{
    ui->stackedWidget->setCurrentIndex(0);
    logListTable->setFocus(Qt::OtherFocusReason);
    setButton(F1, QStringLiteral("VIEW"), true);
    setButton(F2, QStringLiteral("SAVE TO USB"), true);
    for (qint32 key : {F3, F4, F5})
        setButton(key, QString(), false);
}

void u_ViewLogsDiag::updateUI(qint32 view)
{
    if (view == 0) {
        LogFolderFiles::fillList(logListTable, DiagPaths::logFolder());
        showListView();
        return;
    }
    const int row = logListTable->currentRow();
    if (row < 0)
        return;
    ui->textEdit->clear();
    const QString path = DiagPaths::logFolder() + QLatin1Char('/') + logListTable->getRow(row).value(0);
    ui->textEdit->setPlainText(LogFolderFiles::readText(path, DiagPaths::readLimitBytes));
    const QStringList& captions = LogTextKeys::captions();
    for (qint32 key : {F1, F2, F3, F4, F5})
        setButton(key, captions.at(key), !captions.at(key).isEmpty());
    ui->txtSearch->setFocus(Qt::OtherFocusReason);
    ui->textEdit->moveCursor(QTextCursor::End);
    ui->stackedWidget->setCurrentIndex(1);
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
        if (!list)
            return false;
        updateUI(1);
        return true;
    case Qt::Key_F1:
        updateUI(1);
        return true;
    case Qt::Key_F2:
        if (getPrevSystemStatus().flashDriveAvailable)
            saveLogsFolderToUsb(getFirstUsbFolderName());
        else
            showInfoMsg(QStringLiteral("Please insert USB flash drive!"), 0);
        return true;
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

bool u_ViewLogsDiag::findStringInPlainTextEdit(const QString& text, bool reverse)
{
    if (PlainTextFinder::findWrapping(ui->textEdit, text, reverse))
        return true;
    showErrorMsg(QStringLiteral("String not found."), 0);
    return false;
}

void u_ViewLogsDiag::saveLogsFolderToUsb(const QString& usbFolderName)
{
    const QString name = QStringLiteral("LogsFolder_") + DiagPaths::stamp() + QStringLiteral(".tar.gz");
    const QString archive = DiagPaths::programFolder() + QLatin1Char('/') + name;
    const QString target = RootPath::resolve(QStringLiteral("/media/") + usbFolderName + QLatin1Char('/') + name);
    ComplexSystemCommand::execute(QStringLiteral("tar"),
                                  {QStringLiteral("-zcvf"), archive, DiagPaths::logFolder() + QLatin1Char('/')});
    // An existing target is never overwritten: QFile::copy refuses it.
    const bool copied = !usbFolderName.isEmpty() && QFile::copy(archive, target);
    DiagPaths::sync();
    QFile::remove(archive);
    if (copied)
        showSuccessMsg(QStringLiteral("Log folder saved in USB flash drive!"), 0);
    else
        showErrorMsg(QStringLiteral("Failed to save logs folder to USB flash drive!"), 0);
}
