#pragma once

#include "Linux/ui/FormOwner.h"
#include "Linux/ui/PressCounter.h"
#include "ui/u_Page.h"

class Ui_u_DriveActive;

// "DRIVE ACTIVE": what the meters are driven with, as measured: the status's
// form and service over the read-only generator widget fed the metrology
// results. Five quick presses of the blank F2 open the live metrology page.
class u_DriveActive : public FormOwner<u_Page, Ui_u_DriveActive>
{
    Q_OBJECT

public:
    static constexpr int metrologyPresses = 5;
    static constexpr qint64 metrologyMaxGapMs = 1000;

    explicit u_DriveActive(u_MainWindow* mWindow);

    // The presses count for every drive active page of the program; tests give the clock.
    static PressCounter& metrologyCounter();

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void retranslateUI() override;
    void onBtnF2Clicked();
    void onPageUpClicked();
};
