#pragma once

#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_MeterDb;
class u_CustomTableWidget;

// The current meters, six rows a page, filtered by a search text that
// reaches the query only as a bound value: opens a meter, or a new one, in
// the meter editor and a meter's stored sequence results.
class u_MeterDb : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 6;

    explicit u_MeterDb(u_MainWindow* mWindow);
    ~u_MeterDb() override;

    void showMeters(const QString& searchStr, qint32 offset);

    const Ui_u_MeterDb* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblMeters; }
    qint32 offset() const { return currentOffset; }

public slots:
    void highlightMeter(const QString& serial);
    void retranslateUI() override;
    void on_txtSearch_textChanged(const QString& searchStr);

protected:
    void processShowEvent() override;

private:
    Meter selectedMeter() const;
    void turnPage(qint32 step);
    QString entriesText(int total, int offset, int shown) const;

    Ui_u_MeterDb* ui;
    u_CustomTableWidget* tblMeters;
    const QStringList headerList;
    qint32 currentOffset = 0;
};
