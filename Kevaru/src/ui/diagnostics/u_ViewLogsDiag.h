#pragma once

#include "ui/u_Page.h"

class u_CustomTableWidget;
class Ui_u_ViewLogsDiag;

// The program's log files (and the database copies archived beside them),
// newest first; one file shown as text, searched either way with wrap-around.
class u_ViewLogsDiag : public u_Page
{
    Q_OBJECT

public:
    // An archived database is read no further than this: its text, if any, is
    // at the start, and a log file never grows this big.
    static constexpr qint64 readLimitBytes = 2 * 1024 * 1024;

    explicit u_ViewLogsDiag(u_MainWindow* window);
    ~u_ViewLogsDiag() override;

    static QString logFolder();
    // The file's text up to its first zero byte or the read limit.
    static QString readLogText(const QString& path);

    const Ui_u_ViewLogsDiag* form() const { return ui; }
    const u_CustomTableWidget* list() const { return logListTable; }

public slots:
    void on_btnSearch_clicked();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void updateUI(qint32 index);
    void showListView();
    void findStringInPlainTextEdit(const QString& text, bool backwards);

    Ui_u_ViewLogsDiag* ui;
    u_CustomTableWidget* logListTable;
};
