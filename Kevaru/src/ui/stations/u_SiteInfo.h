#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QStringList>

class MeterLibrary;
class QCompleter;
class Service;
class Ui_u_SiteInfo;
class u_CustomTableWidget;

// The station editor: creates or edits one meter station over seven
// sub-pages (site, meter, CTs, VTs, other information, two reviews) and
// saves it as a new revision. The form's lists follow each other: the
// meter form offers its services, the service decides the CT and VT groups
// and the default sequences, the country its states. The station it was
// handed stays as it was; the form is read back into a copy of it.
class u_SiteInfo : public FormOwner<u_Page, Ui_u_SiteInfo>
{
    Q_OBJECT

public:
    static constexpr int reviewPage = 5;
    static constexpr int savePage = 6;

    explicit u_SiteInfo(u_MainWindow* window);

    Q_INVOKABLE void acceptStationData(const MeterStation& station);
    void showStackPage(int index);
    void loadStationReview(const MeterStation& station);

    // Filling the form and its dependent lists.
    void setMeterStationInfo(const MeterStation& station);
    void setSiteInfo(const Site& site);
    void setCtInfo(int k, const Ct& ct);
    void setVtInfo(int k, const Vt& vt);
    void updateMeterUI();
    void updateSequenceList(const Service& service);
    void locateGPS();
    void copyOneToAll_CT();
    void copyOneToAll_VT();

    // Reading the form back.
    MeterStation getMeterStationInfoFromUI() const;
    void getCtInfo(int k, Ct& ct) const;
    void getVtInfo(int k, Vt& vt) const;
    ErrorCodeString validateMeterStationInfo(const MeterStation& station) const;

    u_CustomTableWidget* ctReview() const { return customTableWidget_CT; }
    u_CustomTableWidget* vtReview() const { return customTableWidget_VT; }
    const MeterStation& lastRevision() const { return stationLastRevision; }
    const MeterStation& workingCopy() const { return newStation; }
    QString returnPage() const { return prevPage; }
    QCompleter* siteNameCompleter() const { return siteCompleter; }
    QCompleter* functionalityCodeCompleter() const { return funcCodeCompleter; }

public slots:
    void on_cmbForm_activated(int index);
    void on_cmbService_activated(const QString& serviceName);
    void on_cmbCountry_activated(const QString& country);
    void onSiteNameChosen(const QString& siteName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void buildLists();
    void buildTables();
    void refreshCompleters();
    void setMeterFields(const Meter& meter);
    void setMeterPresets(const MeterLibrary& row);
    void setMeterPresets(const Meter& meter);
    void exitEditor();
    void leave();
    void reviewStep();
    void save();
    bool confirmMajorChange();
    ErrorCodeString temporaryIdLeft() const;
    void afterSave();
    int presentCount(int firstChannel) const;
    QString nomSite() const;

    u_CustomTableWidget* customTableWidget_CT = nullptr;
    u_CustomTableWidget* customTableWidget_VT = nullptr;
    MeterStation stationLastRevision;
    MeterStation newStation;
    double tmpGpsLongitude = 0;
    double tmpGpsLatitude = 0;
    QString prevPage;
    bool isNotTmpCharger = true;
    quint32 FormSetInUI = 0;
    QStringList availableMfg;
    QCompleter* siteCompleter = nullptr;
    QCompleter* funcCodeCompleter = nullptr;
};
