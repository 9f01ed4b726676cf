#pragma once

#include "ui/u_Page.h"

#include <QStringListModel>

class QCompleter;
class Ui_u_ChargerInfo;
class u_CustomTableWidget;

// Creates and edits one charger in three steps (charger, ports, customer
// and site) and saves it as a new revision; a charger the core stored under
// a temporary serial becomes a proper one with its stored results.
class u_ChargerInfo : public u_Page
{
    Q_OBJECT

public:
    static const QString tmpChargerPrefix;
    static const QString tmpPortPrefix;

    explicit u_ChargerInfo(u_MainWindow* window);
    ~u_ChargerInfo() override;

    void acceptChargerInfo(const EvseCharger& charger);
    void setChargerInfoToUi(const EvseCharger& charger);
    void setSiteInfoToUi(const Site& site);
    EvseCharger getChargerInfoFromUi() const;
    void showStackPage(qint32 page);

    const Ui_u_ChargerInfo* form() const { return ui; }
    u_CustomTableWidget* portTable() const { return tblPortTable; }
    qint32 currentStep() const;

public slots:
    void setChgrInfoFromCompleter(const QString& chgrModel);
    void setSiteInfoFromCompleter(const QString& siteName);
    void on_cmbSiteCountry_activated(const QString& country);
    void on_txtSiteName_textChanged(const QString& siteName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool processKeyEvent(qint32 key) override;

private:
    void keyPageUp();
    void addPort();
    void editPort();
    void deletePort();
    void locateGps();
    void saveCharger();
    void updateSiteRecordInfo(EvseCharger& charger);
    // Leaves for the charger list, the given charger highlighted there.
    void returnToChargerDb(const QString& serial);
    QStringList portNames() const;
    void showGps();
    void setPortKeys();
    QCompleter* containsCompleter(QStringListModel* model);

    Ui_u_ChargerInfo* ui;
    u_CustomTableWidget* tblPortTable;
    EvseCharger origCharger;
    bool isNotTmpCharger = true;
    QStringListModel chgrLibList;
    QStringListModel siteNameList;
    double tmpGpsLongitude = 0;
    double tmpGpsLatitude = 0;
    QCompleter* modelCompleter;
    QCompleter* siteCompleter;
};
