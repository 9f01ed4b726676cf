#pragma once

#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_SiteDatabase;
class u_CustomTableWidget;

// The meter stations of the unit's database, nine rows a page, filtered by
// a search text bound as a value (never pasted into the SQL); new, edit,
// the station's sequence results, the sequence library, the active station
// ("." on the table) and the import of stations from a USB drive.
class u_SiteDatabase : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 9;
    static const QString importFileName;
    static const QString importLogName;

    explicit u_SiteDatabase(u_MainWindow* window);
    ~u_SiteDatabase() override;

    void showMeterStations(const QString& searchText, qint32 offset);
    Q_INVOKABLE void highlightStation(const QString& stationId);
    Q_INVOKABLE void returnStationId(const QString& stationId) { returnIdHighLihgt = stationId; }

    Ui_u_SiteDatabase* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblMeterStations; }
    qint32 offset() const { return currentOffset; }

public slots:
    void on_txtSearch_textChanged(const QString& text);
    void on_btnImportFromUsb_clicked();
    void onTableSelectionChanged();
    void systemStatusUpdated(const KevaruStatus& status) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void processShowEvent() override;

private:
    MeterStation selectedStation() const;
    QString selectedStationId() const;
    void handToPage(const QString& pageName, const MeterStation& station);
    void setActiveStation();
    void unmountUsb(const QString& folder);
    void writeImportLog(const QString& folder, const QString& path, const QString& text);
    QString nomSite() const;

    Ui_u_SiteDatabase* ui;
    u_CustomTableWidget* tblMeterStations;
    const QStringList headerList;
    qint32 currentOffset = 0;
    QString returnIdHighLihgt;
};
