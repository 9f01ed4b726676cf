#pragma once

#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/FormOwner.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QVector>
#include <QWidget>

#include <array>
#include <memory>

class MeterFormInfo;
class MetPowerPair;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class Service;
class Ui_u_WfgSetupUtil;
class WfgSetup3PhaseUI;
class WfgSetupSPhaseUI;

// Shows and edits one generator setup: RMS and phase of Va ... Ic and the
// frequency, in a single-phase, a series-parallel or one of two three-phase
// views (the service as the generator makes it, or the voltages as the
// meter's elements see them). Attached to the instrument by setup(), it lays
// itself out for the status's meter, form and service and follows each
// broadcast, showing either the active setup or the measurements; a host that
// never attaches it fills the three-phase boxes itself through
// get3PhaseUI().
class u_WfgSetupUtil : public FormOwner<QWidget, Ui_u_WfgSetupUtil>
{
    Q_OBJECT

public:
    enum UIType { UI_3PHASE = 0, UI_SP = 1 };
    enum FormViewType { METER_VIEW = 0, SERVICE_VIEW = 1 };
    enum UIViewType { VIEW_SINGLE = 0, VIEW_SP = 1, VIEW_METER = 2, VIEW_SERVICE = 3 };
    enum ViewDataSource { ACTIVE_WFG_SETUP = 0, MET_FD = 1 };

    explicit u_WfgSetupUtil(QWidget* parent = nullptr);
    ~u_WfgSetupUtil() override;

    // Attaches the widget for good and lays out the view the generator calls for.
    void setup(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig, ViewDataSource source);
    // The RMS boxes' limits and decimals of this configuration.
    void configData(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig);
    void systemStatusData(const PazzikStatus& status);
    void setTitle(const QString& title);
    void setReadOnly(bool readOnly);

    WfgSetup getWfgSetupFromUi(bool includeCurrents) const;
    FormViewType getFormViewType() const;
    UIViewType getViewType() const { return viewType; }
    bool isAttached() const { return !isDumbUI; }

    void setFrequency(double frequency);
    void setViewTypeVisible(bool visible);
    void setChanVisible(int channel, bool visible);
    void setFormViewType(FormViewType type);
    void setUIType(UIType type);
    WfgSetup3PhaseUI& get3PhaseUI();
    WfgSetupSPhaseUI& getSPPhaseUI();

    void installKeypadFilter(QObject* filter);

    void updateView(UIViewType vType, bool retainWfgValues);
    void loadMetFdData();

signals:
    void wfgSetupUpdated();
    void meterViewSelected();
    void serviceViewSelected();

public slots:
    void retranslate();
    void traverseVoltage();
    void traverseCurrent();
    void traversePhase();
    void on_rdoMeter_clicked(bool checked);
    void on_rdoService_clicked(bool checked);
    void on_spnIphase_valueChanged(double value);
    void on_spnPf_valueChanged(double value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void connectEdits();
    void loadWfgSetupData();
    void layOutSingle(UIViewType vType, const WfgSetup& cdefs, const Service& service);
    void layOutMeter(const WfgSetup& cdefs, const MeterFormInfo& formRow, const Service& service);
    void layOutService(const WfgSetup& cdefs, const MeterFormInfo& formRow, const Service& service);
    // The line-to-line voltage entered for one element, shared by its two
    // phase channels as the captured setup shares it.
    void splitMeterVoltage(WfgSetup& out, int pair, const MetPowerPair& powerPair,
                           const Service& service) const;
    double voltageLimit() const;
    bool isDcModel() const;
    static void cycleFocus(QDoubleSpinBox* first, QDoubleSpinBox* second, QDoubleSpinBox* third);
    static void focusAndSelect(QDoubleSpinBox* box);

    WfgSetup tmpSrvViewCdef;
    std::array<double, 3> tmpMtrViewVol{{0.0, 0.0, 0.0}};
    PazzikStatus currentStatus;
    PazzikFixedConfig prevFixedConfig;
    PazzikConfig prevConfig;
    QVector<QGroupBox*> grpChan;
    QVector<QLabel*> lblChan;
    QVector<QDoubleSpinBox*> spnRms;
    QVector<QDoubleSpinBox*> spnPh;
    ViewDataSource dataSource = ACTIVE_WFG_SETUP;
    UIViewType viewType = VIEW_SERVICE;
    QString uiTitle;
    std::unique_ptr<WfgSetup3PhaseUI> _3PUI;
    std::unique_ptr<WfgSetupSPhaseUI> _SPUI;
    bool isDumbUI = true;
};
