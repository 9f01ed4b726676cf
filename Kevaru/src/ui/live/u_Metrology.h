#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class Ui_u_Metrology;

// Live numbers per phase and over the phases on three sub-pages, in service
// view (the service's voltage channels) or meter view (the meter form's
// power pairs), HOLD, and the start of a site scan of the loaded station.
class u_Metrology : public FormOwner<u_Page, Ui_u_Metrology>
{
    Q_OBJECT

public:
    static const QString waveformQuestion;
    static const QString blankSiteQuestion;

    explicit u_Metrology(u_MainWindow* window);

    bool isMeterView() const { return showMeterView; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    void processShowEvent() override;

private:
    using Fields = QVector<QLineEdit*>;
    void updateUI(const KevaruStatus& status);
    void startSiteScanTest();
    void showError(const ErrorCodeString& error);
    void showViewType();
    Fields phaseFields(const char* stem) const;

    bool showMeterView = false;
    bool holdData = false;
    KevaruStatus holdStatus;
    QVector<QGroupBox*> grpVol, grpCur, grpPwr, grpThdVol, grpThdCur;
    QVector<QLabel*> lblVol, lblCur, lblPwr, lblThdVol, lblThdCur;
    Fields txtVrms, txtVph, txtIrms, txtIph, txtItheta, txtPbrms, txtPbph, txtPbtheta, txtRatio, txtPwrW, txtPwrVAR,
        txtPwrVA, txtPF, txtFreq, txtThdVol, txtStdevVol, txtThdCur, txtStdevCur, txtThdPrb, txtStdevPrb;
};
