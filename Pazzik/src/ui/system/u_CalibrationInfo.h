#pragma once

#include "Linux/ui/FormOwner.h"
#include "Linux/ui/PressCounter.h"
#include "ui/u_Page.h"

class Ui_u_CalibrationInfo;

// "CALIBRATION INFO": when the metrology was calibrated and is due, the
// model and the serial number. F1 resets the calibration date through its
// popup; quick presses of the blank F2 enter the generator calibration mode.
class u_CalibrationInfo : public FormOwner<u_Page, Ui_u_CalibrationInfo>
{
    Q_OBJECT

public:
    static constexpr int calModePresses = 5;
    static constexpr qint64 calModeMaxGapMs = 1000;

    explicit u_CalibrationInfo(u_MainWindow* mWindow);

    // The presses count for every calibration page of the program; tests give the clock.
    static PressCounter& calModeCounter();

public slots:
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void retranslateUI() override;

private:
    void resetCalDate();
    void onBtnF2Clicked();
};
