#pragma once

#include "ui/u_Page.h"

class UiDebounceTimer;
class Ui_u_GeneralOptions;

// Brightness, time zone and the default area of a new charger's site. No
// SAVE: each change goes to the core on its own once the user pauses
// (preferences 100 ms after the last change, the zone 1 s after the last
// pick), timed on the user interface's clock.
class u_GeneralOptions : public u_Page
{
    Q_OBJECT

public:
    static constexpr int userPrefsDelayMs = 100;
    static constexpr int timeZoneDelayMs = 1000;

    explicit u_GeneralOptions(u_MainWindow* window);
    ~u_GeneralOptions() override;

    const Ui_u_GeneralOptions* form() const { return ui; }

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
    void userPrefUpdated(const DromilPreferences& prefs) override;
    void on_chkAutoAdjust_clicked(bool checked);
    void on_spnBrightness_valueChanged(int value);
    void on_cmbTimeZone_activated(int index);
    void on_cmbCountry_activated(const QString& country);
    void on_cmbState_activated(const QString& state);
    void updateCoreTimeZone();
    void updateCoreUserPrefs();
    void fillUpStateCmbBox(const QString& country);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    Ui_u_GeneralOptions* ui;
    UiDebounceTimer* delayUpdateTimeZoneTmr;
    UiDebounceTimer* delayUpdateUserPrefsTmr;
};
