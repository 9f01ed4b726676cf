#pragma once

#include "ui/u_Page.h"

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;
class QTabWidget;

// Service page that drives the GFCI board and the MITM cable by hand: the
// proximity circuit, relays and actuators, ground-fault parameters and the
// cable's button-proximity switch, with the board's feedback beside them.
class u_UtilityGfci : public u_Page
{
    Q_OBJECT

public:
    // The diagnostic controls of the GFCI board, by number on the wire.
    enum GfciDiagCtrl { DORNEL_RELAY_ENABLE = 0, CAN_RELAY_ENABLE = 1, CCS1_ACTUATOR = 2, CCS2_ACTUATOR = 3,
                        TESLA_ACTUATOR = 4 };
    static constexpr int actuatorGapMs = 1000;

    explicit u_UtilityGfci(u_MainWindow* window);

    void showTab(int tab);
    void showGfciProxStructToUi();
    void showGfciGroundFaultToUi();
    void showMitmBtnProxToUi();
    void setGfciProxStructToCore();
    void setGfciGroundFaultToCore();
    void setGfciRelaysToCore();
    void setMitmBtnProx();

    // Runs a step of SET RELAYS after a pause; tests give a clock of their own.
    using Scheduler = std::function<void(int ms, std::function<void()> step)>;
    void setScheduler(Scheduler scheduler) { later = std::move(scheduler); }
    QTabWidget* tabs() const { return tabWidget; }

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
    void on_chkCcs1ActLock_clicked(bool checked);
    void on_chkCcs2ActLock_clicked(bool checked);
    void on_chkTeslaActLock_clicked(bool checked);
    void on_tabWidget_tabBarClicked(int index);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void buildForm();
    QWidget* buildProxTab();
    QWidget* buildRelaysTab();
    QWidget* buildGroundFaultTab();
    QWidget* buildMitmTab();
    void replyMessage(const ErrorCodeString& error, const QString& success);

    Scheduler later;
    bool relaysPending = false; // a SET RELAYS series still has commands to send
    QTabWidget* tabWidget;
    QDoubleSpinBox *spnProx, *spnCpHigh, *spnCpLow, *spnCpFreq, *spnCpDC;
    QCheckBox *chk0V, *chk5V, *chk12V, *chk2740, *chk1300, *chk1000, *chk270, *chk130, *chkDiode;
    QCheckBox *chkDornelRelayEnable, *chkCanRelayEnable, *chkCcs1ActLock, *chkCcs2ActLock, *chkTeslaActLock;
    QRadioButton *rdoDornelRelay, *rdoCanRelay, *rdoCcs1Locked, *rdoCcs2Locked, *rdoTeslaLocked;
    QCheckBox *chkIsEnabled, *chkIsUsingDcChannel, *chkIsFullScaled;
    QDoubleSpinBox *spnGfciVoltage, *spnGfciCurrent, *spnDpt1, *spnDpt2;
    QCheckBox* chkBtnProxEna;
    QRadioButton* rdoBtnProxState;
    QDoubleSpinBox *spnTemp1, *spnTemp2, *spnTemp3;
};
