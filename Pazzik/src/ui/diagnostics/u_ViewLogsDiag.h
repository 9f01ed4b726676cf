#pragma once

#include "ui/u_Page.h"

class u_CustomTableWidget;
class Ui_u_ViewLogsDiag;

// "LOGS VIEWER": the program's log files newest first; one file shown as
// text with a search that wraps once round the text, and keys that move
// through it.
class u_ViewLogsDiag : public u_Page
{
    Q_OBJECT

public:
    enum View { ListView = 0, FileView = 1 };

    // A log file is read no further than this.
    static constexpr qint64 readLimitBytes = 16 * 1024 * 1024;

    explicit u_ViewLogsDiag(u_MainWindow* mWindow);
    ~u_ViewLogsDiag() override;

    // The folder the message logger writes, under the root.
    static QString logFolder();

    void updateUI(int view);
    // False, after "String not found.", when the text is nowhere.
    bool findStringInPlainTextEdit(const QString& text, bool backward);

    const Ui_u_ViewLogsDiag* form() const { return ui; }
    const u_CustomTableWidget* list() const { return logListTable; }

public slots:
    void retranslateUI() override;
    void on_btnSearch_clicked();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void showListKeys();

    Ui_u_ViewLogsDiag* ui;
    u_CustomTableWidget* logListTable;
};
