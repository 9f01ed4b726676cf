#pragma once

#include "ui/menus/PressCounter.h"
#include "ui/u_Page.h"

class Ui_u_CalibrationInfo;

// "CALIBRATION INFO": when the metrology was calibrated and is due, the
// model and the serial number. F1 resets the calibration date through its
// popup; quick presses of the blank F2 enter the generator calibration mode.
class u_CalibrationInfo : public u_Page
{
    Q_OBJECT

public:
    static constexpr int calModePresses = 5;
    static constexpr qint64 calModeMaxGapMs = 1000;

    explicit u_CalibrationInfo(u_MainWindow* mWindow);
    ~u_CalibrationInfo() override;

    const Ui_u_CalibrationInfo* form() const { return ui; }
    // The presses count for every calibration page of the program; tests give the clock.
    static PressCounter& calModeCounter();

public slots:
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;

private:
    void resetCalDate();
    void onBtnF2Clicked();

    Ui_u_CalibrationInfo* ui;
};
