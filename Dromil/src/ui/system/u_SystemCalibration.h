#pragma once

#include "ui/u_Page.h"

class Ui_u_SystemCalibration;

// When the metrology was calibrated and is due, and the Dornel7 load box's
// calibration block on a second tab while the box has one. Edits nothing.
class u_SystemCalibration : public u_Page
{
    Q_OBJECT

public:
    explicit u_SystemCalibration(u_MainWindow* window);
    ~u_SystemCalibration() override;

    // The calibration date plus one calendar year (29 February gives 28 February).
    static QString dueDateText(const QDateTime& calDate);
    const Ui_u_SystemCalibration* form() const { return ui; }

public slots:
    void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig) override;
    void on_tabWidget_currentChanged(int index);

protected:
    bool processKeyEvent(qint32 key) override;

private:
    Ui_u_SystemCalibration* ui;
};
