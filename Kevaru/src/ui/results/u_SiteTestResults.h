#pragma once

#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_SiteTestResults;
class u_CustomTableWidget;

// The stored sequence results of one station, newest first, nine a page,
// within a date range: delete one, export it as a PDF report to a USB drive,
// or review it in the sequence summary.
class u_SiteTestResults : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 9;

    explicit u_SiteTestResults(u_MainWindow* window);
    ~u_SiteTestResults() override;

    Q_INVOKABLE void acceptStationData(MeterStation station);
    Q_INVOKABLE void highlightSequenceResult(qint64 recordKey);
    void refreshTableDataAndButtons(const QString& stationId, qint32 offset);
    ErrorCodeString buildKevaruReportPdf(const MeterStationSequenceResult& result, const QString& driveFolder,
                                         QString* copiedTo = nullptr) const;

    Ui_u_SiteTestResults* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblResults; }

public slots:
    void on_btnPerformedToday_clicked();
    void on_dateFrom_dateChanged();
    void on_dateTo_userDateChanged();
    void systemStatusUpdated(const KevaruStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    qint64 selectedKey() const;
    bool tableReady() const;
    void deleteSelected();
    void exportSelected();
    void reviewSelected();

    Ui_u_SiteTestResults* ui;
    u_CustomTableWidget* tblResults;
    QStringList headersList;
    MeterStation currentStation;
    MeterStationSequenceResult currentSequenceResult;
    qint32 currentOffset = 0;
};
