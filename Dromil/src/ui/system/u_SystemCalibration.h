#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_SystemCalibration;

// When the metrology was calibrated and is due, and the Dornel7 load box's
// calibration block on a second tab while the box has one. Edits nothing.
class u_SystemCalibration : public FormOwner<u_Page, Ui_u_SystemCalibration>
{
    Q_OBJECT

public:
    explicit u_SystemCalibration(u_MainWindow* window);

    // The calibration date plus one calendar year (29 February gives 28 February).
    static QString dueDateText(const QDateTime& calDate);

public slots:
    void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig) override;
    void on_tabWidget_currentChanged(int index);
};
