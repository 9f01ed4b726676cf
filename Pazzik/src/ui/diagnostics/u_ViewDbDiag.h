#pragma once

#include "ui/u_Page.h"

class u_CustomTableWidget;
class Ui_u_ViewDbDiag;

// "DB VIEWER": any table of the unit's database, read-only, twelve rows at a
// time (F1 the page before, F4 the page after).
class u_ViewDbDiag : public u_Page
{
    Q_OBJECT

public:
    static constexpr qint32 pageRows = 12;

    explicit u_ViewDbDiag(u_MainWindow* mWindow);
    ~u_ViewDbDiag() override;

    // Only a table the database itself lists is read; "---" or an empty
    // name shows nothing.
    void showDbContent(const QString& table, qint32 offset);

    const Ui_u_ViewDbDiag* form() const { return ui; }
    const u_CustomTableWidget* table() const { return tblViewDb; }
    qint32 offset() const { return currentOffset; }

public slots:
    void retranslateUI() override;
    void on_cmbDbTables_currentIndexChanged(const QString& table);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void showPage(qint32 step);

    Ui_u_ViewDbDiag* ui;
    u_CustomTableWidget* tblViewDb;
    qint32 currentOffset = 0;
};
