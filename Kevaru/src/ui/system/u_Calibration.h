#pragma once

#include "Common/drivers/I_Clock.h"
#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <memory>

class Ui_u_Calibration;

// When the metrology front end was calibrated, when it falls due and who
// certified it; the records of the three clamp-on probes; the reset of the
// calibration date; and, for service staff, five quick presses of F2, F3 or
// F4 that start the generator, admittance or burden calibration.
class u_Calibration : public FormOwner<u_Page, Ui_u_Calibration>
{
    Q_OBJECT

public:
    static constexpr qint64 gesturePressGapMs = 1000;
    static constexpr int gesturePresses = 5;

    explicit u_Calibration(u_MainWindow* window);
    ~u_Calibration() override;

    // The clock behind the three gestures (null: the user interface clock);
    // their counts start afresh.
    static void setClock(std::shared_ptr<I_Clock> clock);

    static QString getProbeTypeText(ProbeCalStruct_1_1_1::MeasureType type);
    static QString getProbeRangeText(const ProbeCalStruct_1_1_1::ProbeCalRange& range);

public slots:
    void configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig) override;
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    void processShowEvent() override;

private:
    enum Gesture { WfgGesture, AdmGesture, BurdenGesture };

    void fillProbe(int phase, const ProbeCalStruct_1_1_1& probe);
    void clearProbe(int phase);
    bool onMetrologyTab() const;
    // True on the press that completes a gesture.
    static bool countPress(Gesture gesture);
    void calibrateWfgGen();
    void calibrateAdmGen();
    void calibrateBurdenGen();
    eLambda calibrationReply();
    void gotoNextTabWidget();
    void resetCalDate();

    QWidget* probeTab;
};
