#pragma once

#include "Linux/ui/settings/CalDueNotifyFields.h"
#include "u_PrefsEditPage.h"

class Ui_u_CalibrationOptions;

// Whether, and how many days before the calibration is due, the unit warns
// (-1 stored: never), saved on SAVE.
class u_CalibrationOptions : public u_PrefsEditPage
{
    Q_OBJECT

public:
    static constexpr int defaultNotifyDays = CalDueNotifyFields::proposedDays;

    explicit u_CalibrationOptions(u_MainWindow* window);
    ~u_CalibrationOptions() override;

    DromilPreferences getPrefsFromUi() const override;

public slots:
    void showCalNotifDays();

protected:
    void fillForm(const DromilPreferences& prefs) override;

private:

    Ui_u_CalibrationOptions* ui;
};
