#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_Measure;

// The console's main page: the reference and TUT amplitudes, the ratio as
// correction factor or percent error, the phase error and the TCF or accuracy
// class in the chosen units, the boards' states, and the soft keys that hold
// and release a hold-and-measure run, demagnetise, print and open the
// engineering and preferences pages.
class u_Measure : public FormOwner<u_Page, Ui_u_Measure>
{
    Q_OBJECT

public:
    explicit u_Measure(u_MainWindow* window);

    // Degrees to the unit of a phase preference.
    static double phaseFactor(YarloPreferences::PhaseType type);

public slots:
    void systemStatusUpdated(const YarloStatus& status) override;
    void userPrefUpdated(const YarloPreferences& prefs) override;
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig) override;

protected:
    void processShowEvent() override;

private:
    void holdRelease();
    void performDemagOrPrint();
    void updateButtons(const YarloStatus& status);
    bool isBoraltA1X() const;
};
