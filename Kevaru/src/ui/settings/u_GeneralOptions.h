#pragma once

#include "ui/u_Page.h"

class QTimer;
class Ui_u_GeneralOptions;

// Brightness, the default country and state, the instrument's clock and its
// time zone, and the network popup. No SAVE: each edit goes to the core by
// itself once the user has paused (preferences 100 ms, time zone 1 s).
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
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

    void on_chkAutoAdjust_clicked(bool checked);
    void on_spnBrightness_valueChanged(int value);
    void on_cmbCountry_activated(const QString& country);
    void on_cmbState_activated(const QString& state);
    void on_cmbTimeZone_activated(int index);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void fillUpStateCmbBox(const QString& country);
    void updateCoreUserPrefs();
    void updateCoreTimeZone();

    Ui_u_GeneralOptions* ui;
    QTimer* delayUpdateTimeZoneTmr;
    QTimer* delayUpdateUserPrefsTmr;
};
