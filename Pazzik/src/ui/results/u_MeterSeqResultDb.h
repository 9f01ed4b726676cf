#pragma once

#include "Common/structs/db/Meter.h"
#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_MeterSeqResultDb;
class u_CustomTableWidget;

// "METER SEQUENCE RESULTS": the stored sequence results of one meter, nine
// to a screen, newest performed first; VIEW opens one in the summary page.
class u_MeterSeqResultDb : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 9;

    explicit u_MeterSeqResultDb(u_MainWindow* mWindow);
    ~u_MeterSeqResultDb() override;

    void loadSeqResultsByMeter(const Meter& meter);
    void showMeterSeqResults(const Meter& meter, qint32 offset);

    u_CustomTableWidget* table() const { return tblResults; }
    const Ui_u_MeterSeqResultDb* form() const { return ui; }
    qint32 offset() const { return currentOffset; }

public slots:
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    QString entriesText(int total, int offset, int shown) const;
    void viewSelected();

    Ui_u_MeterSeqResultDb* ui;
    u_CustomTableWidget* tblResults;
    const QStringList headersList;
    Meter currentMeter;
    qint32 currentOffset = 0;
};
