#pragma once

#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/diagnostics/LogFolderFiles.h"
#include "Linux/ui/diagnostics/LogTextKeys.h"
#include "Linux/ui/diagnostics/PlainTextFinder.h"

#include <QLineEdit>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>

// A program's log viewer on its own page base: the log files newest first,
// one file shown as text with the text keys and a search that wraps round
// once. Form is the program's form on LogViewerForm; the program names its
// folder and read bound and may give the list's free keys a job.
template <class Page, class Form>
class LogViewerPage : public Page
{
public:
    enum View { ListView = 0, FileView = 1 };

    ~LogViewerPage() override { delete ui; }

    void updateUI(int view)
    {
        if (view == ListView) {
            LogFolderFiles::fillList(ui->logListTable, logFolderPath());
            showListView();
            return;
        }
        const int row = ui->logListTable->currentRow();
        if (row < 0)
            return;
        ui->textEdit->clear();
        const QString path = logFolderPath() + QLatin1Char('/') + ui->logListTable->getRow(row).value(0);
        ui->textEdit->setPlainText(LogFolderFiles::readText(path, readLimit()));
        const QStringList& captions = LogTextKeys::captions();
        for (int key : {Page::F1, Page::F2, Page::F3, Page::F4, Page::F5})
            this->setButton(key, captions.at(key), !captions.at(key).isEmpty());
        ui->textEdit->moveCursor(QTextCursor::End);
        ui->stackedWidget->setCurrentIndex(FileView);
        ui->txtSearch->setFocus(Qt::OtherFocusReason);
    }

    // False, after "String not found.", when the text is nowhere.
    bool findStringInPlainTextEdit(const QString& text, bool backward)
    {
        if (PlainTextFinder::findWrapping(ui->textEdit, text, backward))
            return true;
        this->showErrorMsg(QStringLiteral("String not found."), 0);
        return false;
    }

    void on_btnSearch_clicked() { findStringInPlainTextEdit(ui->txtSearch->text(), ui->chkBxDirection->isChecked()); }

    const Form* form() const { return ui; }
    const u_CustomTableWidget* list() const { return ui->logListTable; }

protected:
    template <class Window>
    LogViewerPage(Window* window, const QString& title) : Page(window), ui(new Form)
    {
        this->setObjectName(QStringLiteral("u_ViewLogsDiag"));
        ui->setupUi(this);
        this->pageState.pageTitle = title;
        QObject::connect(ui->btnSearch, &QPushButton::clicked, this, [this] { on_btnSearch_clicked(); });
        this->installKeypadFilter();
        this->initTabGrpOrder({ui->txtSearch, ui->textEdit});
    }

    virtual QString logFolderPath() const = 0;
    virtual qint64 readLimit() const = 0;
    // F2 to F4 on the list; blank unless a program gives them a job.
    virtual void showListKeys()
    {
        this->setButton(Page::F1, QStringLiteral("VIEW"), true);
        for (int key : {Page::F2, Page::F3, Page::F4, Page::F5})
            this->setButton(key, QString(), false);
    }
    virtual void listKey(qint32 key) { Q_UNUSED(key) }

    void processShowEvent() override { updateUI(ListView); }

    bool processKeyEvent(qint32 key) override
    {
        const bool onList = ui->stackedWidget->currentIndex() == ListView;
        if (!onList && LogTextKeys::handle(ui->textEdit, key))
            return true;
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_F1:
            if (!onList)
                return key == Qt::Key_F1;
            updateUI(FileView);
            return true;
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F4:
            if (onList)
                listKey(key);
            return true;
        case Qt::Key_PageUp:
            if (onList)
                this->gotoPage(this->getPrevPage(), false);
            else
                showListView();
            return true;
        default:
            return false;
        }
    }

    Form* ui;

private:
    void showListView()
    {
        ui->stackedWidget->setCurrentIndex(ListView);
        ui->logListTable->setFocus(Qt::OtherFocusReason);
        showListKeys();
    }
};
