#pragma once

#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_ChargerDb;
class u_CustomTableWidget;

// The current chargers of the unit's database, nine rows a page, filtered by
// a search text that is bound as a value (never pasted into the SQL): the
// hub of the charger side, leading to the charger's editor, its stored
// sequence results and the sequence library.
class u_ChargerDb : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 9;

    explicit u_ChargerDb(u_MainWindow* window);
    ~u_ChargerDb() override;

    void showChargers(const QString& searchStr, qint32 offset);
    void highlightCharger(const QString& serial);

    const Ui_u_ChargerDb* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblChargers; }
    qint32 offset() const { return currentOffset; }

public slots:
    void refreshUI() override;
    void on_txtSearch_textChanged(const QString& searchStr);

protected:
    void processShowEvent() override;

private:
    EvseCharger selectedCharger() const;
    void turnPage(qint32 step);

    Ui_u_ChargerDb* ui;
    u_CustomTableWidget* tblChargers;
    const QStringList headerList;
    qint32 currentOffset = 0;
};
