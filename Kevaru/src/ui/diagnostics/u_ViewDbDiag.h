#pragma once

#include "ui/u_Page.h"

class u_CustomTableWidget;
class Ui_u_ViewDbDiag;

// Any table of the unit's database, twelve rows at a time, read-only.
class u_ViewDbDiag : public u_Page
{
    Q_OBJECT

public:
    static constexpr qint32 pageRows = 12;

    explicit u_ViewDbDiag(u_MainWindow* window);
    ~u_ViewDbDiag() override;

    const Ui_u_ViewDbDiag* form() const { return ui; }
    const u_CustomTableWidget* table() const { return tblViewDb; }

public slots:
    void on_cmbDbTables_currentIndexChanged(const QString& table);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void showDbContent(const QString& table, qint32 offset);

    Ui_u_ViewDbDiag* ui;
    u_CustomTableWidget* tblViewDb;
    qint32 currentOffset = 0;
};
