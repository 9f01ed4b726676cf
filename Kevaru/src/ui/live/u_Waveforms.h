#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_Waveforms;
class u_WaveformDisplay;

// Live waveforms: voltages on or off, currents hidden, from the current
// inputs or from the probes, one phase or all, one to four cycles, HOLD.
class u_Waveforms : public FormOwner<u_Page, Ui_u_Waveforms>
{
    Q_OBJECT

public:
    enum SHOW_CURRENT { HIDE = 0, PRIMARY = 1, SECONDARY = 2 };
    enum SHOW_PHASE { A = 0, B = 1, C = 2, ALL = 3 };

    explicit u_Waveforms(u_MainWindow* window);

    u_WaveformDisplay* display() const { return plotter; }
    SHOW_PHASE shownPhases() const { return showPhases; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_cmbCycles_activated(const QString& text);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void togglePhase();
    void updateUI(const KevaruStatus& status);
    bool phasePresent(const KevaruStatus& status, int phase) const;

    u_WaveformDisplay* plotter;
    QString lastSrvName = QStringLiteral("Universal");
    KevaruStatus holdStatus;
    bool showVoltages = false;
    SHOW_CURRENT showCurrents = HIDE;
    qint32 numOfCycles = 2;
    SHOW_PHASE showPhases = ALL;
    bool showLiveData = false;
};
