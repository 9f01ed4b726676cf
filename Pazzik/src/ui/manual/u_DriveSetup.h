#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_DriveSetup;

// "DRIVE SETUP": the operator drives the meters in the sockets by hand. The
// form and service go to the core as meter information; the generator setup
// is edited in the embedded widget and sent as a drive with the load point
// "ADV". The boxes follow the core's status, except the form and service
// while a pick of them is on its way.
class u_DriveSetup : public FormOwner<u_Page, Ui_u_DriveSetup>
{
    Q_OBJECT

public:
    explicit u_DriveSetup(u_MainWindow* mWindow);

    bool isSiteUiLocked() const { return lockSiteUI; }

    void setMeterInfoToUi(quint8 form, const QString& service);

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void retranslateUI() override;
    void on_cmbMeterForm_activated(int index);
    void on_cmbService_activated(int index);
    void updateLive();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void showFormAndService(quint8 form, const QString& service, const PazzikConfig& config,
                            const PazzikFixedConfig& fixedConfig);
    void redrawUi(const PazzikStatus& status, const PazzikConfig& config);
    void updateMeterInfo(const QVector<Meter>& meters, const QString& service);
    void setPowerKeys(const PazzikStatus& status);
    void setUnitTestKey(const PazzikConfig& config);
    void drive(const WfgSetup& setup);
    void startUnitTest();

    bool lockSiteUI = false;
};
