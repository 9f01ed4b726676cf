#pragma once

#include "Common/structs/jsonable/JArray.h"
#include "Linux/ui/FormOwner.h"
#include "ui/plots/u_PhaseDiagram.h"
#include "ui/u_Page.h"

class Ui_u_Phasors;

// Live phasors: the diagram of the three voltages and the secondary or
// primary currents, per phase the numbers behind it, the phase rotation,
// service or meter view, HOLD, and the range choice of the ranged probes.
class u_Phasors : public FormOwner<u_Page, Ui_u_Phasors>
{
    Q_OBJECT

public:
    explicit u_Phasors(u_MainWindow* window);

    static const QString rangedProbeModel;

    u_PhaseDiagram* diagram() const { return plotter; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void updateUI(const KevaruStatus& status);
    void updateColors(const KevaruPreferences1_0_1& prefs);
    void onProbeRangeChanged(int probe, int index);

    u_PhaseDiagram* plotter;
    qint64 lastForm = 0;
    KevaruStatus holdStatus;
    bool showPrimary = false;
    bool showMeterView = false;
    bool holdData = false;
    JArray<qint32, 3> probeRange;
    QString prevModel[3];
};
