#pragma once

#include "Linux/ui/Iu_MenuPage.h"
#include "ui/u_Page.h"

#include <QStringList>
#include <memory>

class I_Clock;
class Ui_u_Menu;

// The navigation pages: five picture buttons, one per soft key. The main and
// manual menus also carry the station group: the station under test (from
// the database, or the ones near the GPS position), its meter form and its
// service; every change there goes to the core at once, and the core's
// station is the one shown.
class u_Menu : public Iu_MenuPage<u_Page>
{
    Q_OBJECT

public:
    static constexpr double gpsRangeKm = 0.09144;
    static constexpr int notesToastMs = 5000;

    explicit u_Menu(u_MainWindow* window);
    // A menu that is only its row: its tiles, and the station group if the row says.
    u_Menu(u_MainWindow* window, const MenuRow& row);
    ~u_Menu() override;

    const Ui_u_Menu* form() const { return ui; }
    QString stationQuery() const { return prefsStationSqlQuery; }
    bool isSiteUiLocked() const { return lockSiteUI; }

    void setStationInfoToUi(const MeterStation& station);
    void updateStationInfo(const MeterStation& station);
    void repopulateStationComboBox(const QStringList& stationIds);

public slots:
    void refreshUI() override;
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

    void on_cmbStation_activated(int index);
    void on_cmbMeterForm_activated(int index);
    void on_cmbService_activated(int index);
    void on_btnGpsLocate_clicked();
    void on_btnEdit_clicked();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

    void setMenu(const QString& title, bool showStationGroup, const QVector<MenuParams>& menus);
    QString siteWord() const;
    static QString errorText(const ErrorCodeString& error);

    Ui_u_Menu* ui;
    bool lockSiteUI = true;
    QString prefsStationSqlQuery;

private:
    void refillServices(int form, const QString& selected);
    void enableStationChoice(bool blankStation);
    void stationChosen(const MeterStation& station);
};
