#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_ManualModePage.h"

class Ui_u_PlcMode;

// "PLC MODE": the socket modules supply the meter's voltage at a chosen
// level while the generator drives only current; switched by hand.
class u_PlcMode : public FormOwner<u_ManualModePage, Ui_u_PlcMode>
{
    Q_OBJECT

public:
    explicit u_PlcMode(u_MainWindow* mWindow);

    // What the unit can supply; without the transformer board only 240 and 120.
    static QVector<int> offeredVoltages(bool hasXfrmBoard);

public slots:
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;
    void on_cmbPlcForm_activated(const QString& text);
    void updateLive();

protected:
    bool processKeyEvent(qint32 key) override;

private:
    void setPlcInfoToUi(quint8 form, bool hasXfrmBoard);
    void showState(const PazzikStatus& status);
    double selectedVoltage() const;
    // Sends the mode at the selected voltage; with none selected nothing
    // goes and the voltage list takes the focus.
    void sendPlc(double current);
};
