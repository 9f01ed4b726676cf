#pragma once

#include "ui/u_Page.h"

class u_CustomTableWidget;
class Ui_u_ViewLogsDiag;

// The program's log files newest first; one file's text with search and
// paging; the whole log folder archived to a USB flash drive.
class u_ViewLogsDiag : public u_Page
{
    Q_OBJECT

public:
    explicit u_ViewLogsDiag(u_MainWindow* window);
    ~u_ViewLogsDiag() override;

    void updateUI(qint32 view);
    // False, with "String not found.", when the text is nowhere.
    bool findStringInPlainTextEdit(const QString& text, bool reverse);
    void saveLogsFolderToUsb(const QString& usbFolderName);

    const Ui_u_ViewLogsDiag* form() const { return ui; }
    const u_CustomTableWidget* list() const { return logListTable; }

public slots:
    void on_btnSearch_clicked();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void showListView();

    Ui_u_ViewLogsDiag* ui;
    u_CustomTableWidget* logListTable;
};
