#pragma once

#include "Common/structs/db/Sequence.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_ManualTestSetup;

// A one-off set of charger tests for the selected port, without a stored
// sequence: the load tests with their parameters, GFCI and diode, one
// tolerance. F5 hands the set to the core, which decides whether it runs.
class u_ManualTestSetup : public FormOwner<u_Page, Ui_u_ManualTestSetup>
{
    Q_OBJECT

public:
    explicit u_ManualTestSetup(u_MainWindow* window);

    // The sequence START sends for the choices on screen.
    Sequence buildSequence() const;

public slots:
    void refreshUI() override;
    void systemStatusUpdated(const DromilStatus& status) override;
    void userPrefUpdated(const DromilPreferences& prefs) override;
    void on_chkNL_clicked(bool checked);
    void on_chkSL_clicked(bool checked);
    void on_chkLL_clicked(bool checked);
    void on_chkFL_clicked(bool checked);
    void on_chkADV_clicked(bool checked);
    void toggleTolerance();
    void startSimulationTest();

protected:
    void processShowEvent() override;

private:
    void apply800VRule(bool allow);

    PortType::PORT_TYPE portType = PortType::UNKNOWN;
};
