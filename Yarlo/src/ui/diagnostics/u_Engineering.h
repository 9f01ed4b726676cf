#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_Engineering;

// The engineering page ("EXTRA INFO"): the full comparison and burden records
// behind the measure page, as averages and as standard deviations, and the
// channels' harmonic distortion. Five quick presses of Space open the
// diagnostics page, five of Return the waveforms page.
class u_Engineering : public FormOwner<u_Page, Ui_u_Engineering>
{
    Q_OBJECT

public:
    // Presses of one key, each within this long of the one before, run a
    // hidden sequence.
    static constexpr qint64 sequenceGapMs = 1000;
    static constexpr int sequencePresses = 5;

    explicit u_Engineering(u_MainWindow* window);

    bool showsBurden() const { return hasBurdenData; }

public slots:
    void systemStatusUpdated(const YarloStatus& status) override;
    void userPrefUpdated(const YarloPreferences& prefs) override;
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig) override;

protected:
    void processShowEvent() override;

private:
    void showThd(const YarloStatus& status);

    bool hasBurdenData = true;
};
