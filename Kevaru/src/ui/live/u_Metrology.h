#pragma once

#include "ui/u_Page.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class Ui_u_Metrology;

// Live numbers per phase and over the phases on three sub-pages, in service
// view (the service's voltage channels) or meter view (the meter form's
// power pairs), HOLD, and the start of a site scan of the loaded station.
class u_Metrology : public u_Page
{
    Q_OBJECT

public:
    static const QString waveformQuestion;
    static const QString blankSiteQuestion;

    explicit u_Metrology(u_MainWindow* window);
    ~u_Metrology() override;

    Ui_u_Metrology* form() const { return ui; }
    bool isMeterView() const { return showMeterView; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    using Fields = QVector<QLineEdit*>;
    void updateUI(const KevaruStatus& status);
    void startSiteScanTest();
    void showError(const ErrorCodeString& error);
    void showViewType();
    Fields phaseFields(const char* stem) const;

    Ui_u_Metrology* ui;
    bool showMeterView = false;
    bool holdData = false;
    KevaruStatus holdStatus;
    QVector<QGroupBox*> grpVol, grpCur, grpPwr, grpThdVol, grpThdCur;
    QVector<QLabel*> lblVol, lblCur, lblPwr, lblThdVol, lblThdCur;
    Fields txtVrms, txtVph, txtIrms, txtIph, txtItheta, txtPbrms, txtPbph, txtPbtheta, txtRatio, txtPwrW, txtPwrVAR,
        txtPwrVA, txtPF, txtFreq, txtThdVol, txtStdevVol, txtThdCur, txtStdevCur, txtThdPrb, txtStdevPrb;
};
